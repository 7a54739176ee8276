#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

// The registered single instance of T behind the static accessors. It watches the object's
// life, so an instance destroyed with its object (or with a whole engine) reads as none and
// the next access searches the loaded scenes again.
template <class T>
class SingletonSlot {
public:
    static T* Get() {
        if (T* registered = instance_.Get()) return registered;
        T* found = engine::FindObjectOfType<T>();
        instance_ = found;
        return found;
    }
    static void Register(T* instance) { instance_ = instance; }
    // Forgets the instance if it is `instance` or already dead; another live one stays.
    static void Forget(const T* instance) {
        T* registered = instance_.Get();
        if (registered == nullptr || registered == instance) instance_.Reset();
    }

private:
    inline static engine::Ref<T> instance_;
};
