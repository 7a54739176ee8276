/*
 * Turns device reports into state that can be polled and into events. State changes come before
 * the event, except that a lifted finger leaves the list after its notice. Moves only update
 * state; the wheel and keys only raise events.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

Finger* Input::FindFinger(std::int64_t id) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& finger) { return finger.id == id; });
    return it != fingers_.end() ? &*it : nullptr;
}

void Input::FingerDown(std::int64_t id, const Vector2& position) {
    if (Finger* known = FindFinger(id)) {
        // A second down without an up: the device lost the up; the finger just moved.
        known->position = position;
        return;
    }
    fingers_.push_back({id, position});
    // A copy, since a handler that changes the list could leave a reference into it dangling.
    const Finger finger = fingers_.back();
    OnFingerDown.Raise(finger);
}

void Input::FingerMove(std::int64_t id, const Vector2& position) {
    if (Finger* known = FindFinger(id)) known->position = position;
}

void Input::FingerUp(std::int64_t id, const Vector2& position) {
    Finger* known = FindFinger(id);
    if (known == nullptr) return;
    known->position = position;
    const Finger finger = *known;
    OnFingerUp.Raise(finger);
    // Searched again by id: a handler may have called Clear or shifted the entries, making `known`
    // stale.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; }),
                   fingers_.end());
}

void Input::MouseButton(PointerButton button, bool down, const Vector2& position) {
    mousePosition_ = position;
    if (down) {
        heldButtons_ |= Bit(button);
        OnMouseButtonDown.Raise(button, position);
    } else {
        // A release without a recorded press, such as after Clear, raises nothing, though its
        // position is kept.
        if ((heldButtons_ & Bit(button)) == 0) return;
        heldButtons_ &= ~Bit(button);
        OnMouseButtonUp.Raise(button, position);
    }
}

void Input::MouseWheel(float notches) {
    if (notches != 0.0f) OnMouseWheel.Raise(notches);
}

void Input::KeyDown(const KeyPress& key) {
    if (keyInterceptor_ && keyInterceptor_(key)) return;
    OnKeyDown.Raise(key);
}

void Input::Clear() {
    fingers_.clear();
    heldButtons_ = 0;
    modifiers_ = {};
}

}  // namespace engine
