#pragma once

#include <type_traits>

namespace engine {

class Behaviour;

namespace detail {

// Whether components of type T take part in the every-frame pass: T is a Behaviour with an
// Update of its own (or from a base between it and Behaviour). Decided from the type when the
// component is added, so behaviours without one never enter the pass. Behaviour befriends this
// trait: its own protected Update can be named here, an override that T keeps protected or
// private cannot, and being unnameable therefore means the override exists.
template <class T>
struct EveryFrameHook {
    // Worked out in the initializer itself: a member function of this class could not be
    // called here yet, the class being incomplete (clang refuses that).
    static constexpr bool value = [] {
        if constexpr (!std::is_base_of_v<Behaviour, T>) {
            return false;
        } else if constexpr (requires { &T::Update; }) {
            return !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
        } else {
            return true;
        }
    }();
};

}  // namespace detail

}  // namespace engine
