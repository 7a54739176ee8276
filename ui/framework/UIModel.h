#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/SubscriptionList.h"

// The state and logic part of a menu or panel. Its controller calls the three operations.
class UIModel : public engine::Behaviour {
public:
    virtual void Initialize() {}
    virtual void AttachEvents() {}
    virtual void DettachEvents() {}

    // The view of type T on the same object, or none.
    template <class T>
    T* GetView() const {
        return GetComponent<T>();
    }

protected:
    // What AttachEvents subscribed; DettachEvents clears it.
    engine::SubscriptionList subscriptions;
};
