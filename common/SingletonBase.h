#pragma once

#include "common/SingletonSlot.h"
#include "engine/core/Behaviour.h"

// A plain single-instance component: the managers' static accessor and nothing else.
template <class T>
class SingletonBase : public engine::Behaviour {
public:
    // The registered instance; when none is registered or it was destroyed, the first live one
    // found in the loaded scenes (or none).
    static T* Instance() { return SingletonSlot<T>::Get(); }

protected:
    void Awake() override { SingletonSlot<T>::Register(static_cast<T*>(this)); }
    void OnDestroy() override { SingletonSlot<T>::Forget(static_cast<T*>(this)); }
};
