/*
 * Turns the engine's finger, button and wheel notices into press, release, scroll and pinch
 * events. The notice handlers raise the one-off events and set the hold and pinch flags; Update
 * reads those flags every frame and raises the repeated events from the fingers touching at that
 * moment. A pinch takes precedence over a hold, and touches take precedence over the mouse. The
 * handlers hear the engine only between AttachEvents and DetachEvents.
 */
#include "flow/InputManager.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace {

float FingerDistance(const engine::Vector2& first, const engine::Vector2& second) {
    return (first - second).Magnitude();
}

}  // namespace

InputManager::InputManager() {
    OnMouseLeftClick.Subscribe([](engine::Vector2) {});
    OnMouseLeftUp.Subscribe([](engine::Vector2) {});
    OnMouseLeftHold.Subscribe([](engine::Vector2) {});
    OnMouseRightClick.Subscribe([](engine::Vector2) {});
    OnMouseRightUp.Subscribe([](engine::Vector2) {});
    OnMouseScrollChanged.Subscribe([](float) {});
    OnPinchOpenGesture.Subscribe([](float) {});
    OnPinchCloseGesture.Subscribe([](float) {});
    OnOneOfFingersUp.Subscribe([]() {});
}

void InputManager::AttachEvents() {
    // The flag pairs subscribing with unsubscribing: a repeated call adds no second set of
    // handlers, so one DetachEvents undoes it all.
    if (attached) return;
    attached = true;
    engine::Input& input = GetEngine().GetInput();
    input.OnFingerDown.Subscribe<&InputManager::OnFingerDownHandler>(this);
    input.OnFingerUp.Subscribe<&InputManager::OnFingerUpHandler>(this);
    input.OnMouseButtonDown.Subscribe<&InputManager::OnMouseButtonDownHandler>(this);
    input.OnMouseButtonUp.Subscribe<&InputManager::OnMouseButtonUpHandler>(this);
    input.OnMouseWheel.Subscribe<&InputManager::OnMouseWheelHandler>(this);
}

void InputManager::DetachEvents() {
    if (!attached) return;
    attached = false;
    engine::Input& input = GetEngine().GetInput();
    input.OnFingerDown.Unsubscribe<&InputManager::OnFingerDownHandler>(this);
    input.OnFingerUp.Unsubscribe<&InputManager::OnFingerUpHandler>(this);
    input.OnMouseButtonDown.Unsubscribe<&InputManager::OnMouseButtonDownHandler>(this);
    input.OnMouseButtonUp.Unsubscribe<&InputManager::OnMouseButtonUpHandler>(this);
    input.OnMouseWheel.Unsubscribe<&InputManager::OnMouseWheelHandler>(this);
}

void InputManager::OnDisable() {
    ManagerSingletonBase::OnDisable();
    // If these flags survived, the first Update after reactivation could report a hold or a pinch
    // for a press that had already ended.
    isLeftMouseHold = false;
    isMouseButtonHold = false;
    isDoubleTouch = false;
    lastTouchDistance = 0.0f;
}

void InputManager::OnFingerDownHandler(const engine::Finger& finger) {
    // The count already includes the new finger, so 1 means a press begins and 2 means it becomes
    // a pinch. A third finger changes nothing here.
    const int active = GetEngine().GetInput().TouchCount();
    if (active == 1) {
        isLeftMouseHold = true;
        // The press now belongs to the finger, so Update must not fall back to the mouse position
        // for it.
        isMouseButtonHold = false;
        OnMouseLeftClick.Raise(finger.position);
    } else if (active == 2) {
        // The press stays held and no release is raised. A distance of 0 makes the next CheckPinch
        // measure afresh instead of comparing with an earlier pinch.
        isDoubleTouch = true;
        lastTouchDistance = 0.0f;
    }
}

// The lifted finger is still counted during this notice.
void InputManager::OnFingerUpHandler(const engine::Finger& finger) {
    // With two fingers down, the first lift sees a count of 2 and raises only OnOneOfFingersUp, so
    // the press goes on with the remaining finger. The second lift sees 1 and ends the press.
    if (GetEngine().GetInput().TouchCount() != 1) {
        engine::Debug::Log("one finger up");
        OnOneOfFingersUp.Raise();
        return;
    }
    isLeftMouseHold = false;
    OnMouseLeftUp.Raise(finger.position);
    // Cleared after the raise, so a listener of OnMouseLeftUp can still learn from IsDoubleTouch
    // that the gesture had a second finger.
    isDoubleTouch = false;
}

void InputManager::OnMouseButtonDownHandler(engine::PointerButton button, engine::Vector2 position) {
    if (button == engine::PointerButton::Left) OnMouseLeftButtonDown(position);
}

void InputManager::OnMouseButtonUpHandler(engine::PointerButton button, engine::Vector2 position) {
    // The left button ends a hold; the right one has no hold and is reported on release alone.
    if (button == engine::PointerButton::Left) {
        OnMouseLeftButtonUp(position);
    } else if (button == engine::PointerButton::Right) {
        OnMouseRightButtonUp(position);
    }
}

void InputManager::OnMouseWheelHandler(float notches) { OnMouseScrollMove(notches); }

void InputManager::OnMouseLeftButtonDown(engine::Vector2 position) {
    isLeftMouseHold = true;
    isMouseButtonHold = true;
    OnMouseLeftClick.Raise(position);
}

void InputManager::OnMouseLeftButtonUp(engine::Vector2 position) {
    isLeftMouseHold = false;
    isMouseButtonHold = false;
    OnMouseLeftUp.Raise(position);
}

void InputManager::OnMouseRightButtonUp(engine::Vector2 position) { OnMouseRightUp.Raise(position); }

// The sign of the wheel movement is kept: 2 notches give 10, -1 gives -5.
void InputManager::OnMouseScrollMove(float wheelDelta) { OnMouseScrollChanged.Raise(wheelDelta * SCROLL_FACTOR); }

void InputManager::Update() {
    const engine::Input& input = GetEngine().GetInput();
    const std::vector<engine::Finger>& touches = input.Touches();
    // Both conditions matter: after one finger of a pinch lifts, isDoubleTouch is still set but a
    // single touch remains, and the code below reports it as a hold.
    if (isDoubleTouch && touches.size() == 2) {
        CheckPinch(touches[0].position, touches[1].position);
        return;
    }
    if (!isLeftMouseHold) return;
    if (!touches.empty()) {
        OnMouseLeftHold.Raise(touches[0].position);
    } else if (isMouseButtonHold && input.IsMouseButtonHeld(engine::PointerButton::Left)) {
        // On a desktop the held left button reports its position every frame as a held finger
        // does: the drag-to-send line and panning follow the mouse the same way.
        OnMouseLeftHold.Raise(input.MousePosition());
    }
}

// Compares with the distance at the last report, not with the last frame. From 100 pixels, a move
// to 104 is ignored and 100 stays the reference; a move on to 110 raises the open gesture with 100
// / 110, about 0.91, and 110 becomes the reference.
void InputManager::CheckPinch(const engine::Vector2& first, const engine::Vector2& second) {
    const float distance = FingerDistance(first, second);
    if (distance == lastTouchDistance) return;
    // Zero means not measured yet: the first distance is only stored, which also keeps zero out of
    // the divisions below.
    if (lastTouchDistance == 0.0f) {
        lastTouchDistance = distance;
        return;
    }
    // Small movements add up until they pass the threshold.
    const float change = lastTouchDistance - distance;
    // A change of exactly the threshold is still too small.
    if ((change < 0.0f ? -change : change) <= PINCH_THRESHOLD) return;
    // Set before the raise, so a listener that reads LastPinchCentre gets the centre of this
    // pinch.
    lastPinchCentre = (first + second) * 0.5f;
    if (distance > lastTouchDistance) {
        OnPinchOpenGesture.Raise(lastTouchDistance / distance);
    } else {
        OnPinchCloseGesture.Raise(-(distance / lastTouchDistance));
    }
    lastTouchDistance = distance;
}
