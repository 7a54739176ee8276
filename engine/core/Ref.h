#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A pointer to an object or a component that reads as none once the object is destroyed.
// Use it wherever something outlives what it points at (a manager's cached instance, a
// drawing's model, a tween's target).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : target_(target) {  // NOLINT(google-explicit-constructor): stands in for T*
        if (target_ != nullptr) token_ = TokenOf(*target_);
    }

    T* Get() const {
        const std::shared_ptr<const bool> alive = token_.lock();
        return alive && *alive ? target_ : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        target_ = nullptr;
        token_.reset();
    }

private:
    static std::weak_ptr<const bool> TokenOf(const T& target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return target.LifeToken();
        } else {
            static_assert(std::is_base_of_v<Component, T>, "Ref<T>: T must be an Object or a Component");
            return target.GetObject().LifeToken();
        }
    }

    T* target_ = nullptr;
    std::weak_ptr<const bool> token_;
};

}  // namespace engine
