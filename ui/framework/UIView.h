#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/SubscriptionList.h"

// The showing part of a menu or panel. Its controller calls the three operations.
class UIView : public engine::Behaviour {
public:
    virtual void Initialize() {}
    virtual void AttachEvents() {}
    virtual void DettachEvents() {}

    // The model (controller) of type T on the same object, or none.
    template <class T>
    T* GetModel() const {
        return GetComponent<T>();
    }
    template <class T>
    T* GetController() const {
        return GetComponent<T>();
    }

protected:
    // What AttachEvents subscribed; DettachEvents clears it.
    engine::SubscriptionList subscriptions;
};
