#pragma once

#include <string_view>

#include "common/ManagerSingletonBase.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/input/Input.h"
#include "engine/widgets/PointerEventData.h"

// Turns the engine's raw touches and mouse actions into the few gestures the battle reacts
// to: a one-finger press (click, hold every frame, release), a two-finger pinch, the wheel.
// Positions are window pixels.
//
// A press is held from a one-finger touch (or the left mouse button) until the last finger is
// lifted; a pinch runs from the moment a second finger touches until the last one is lifted.
// The held left mouse button reports its position every frame as a held finger does, so the
// drag-to-send line and panning work with a mouse too.
class InputManager : public ManagerSingletonBase<InputManager> {
public:
    static constexpr std::string_view kTypeName = "InputManager";
    // How many pixels the fingers' distance must change by before a pinch is reported.
    static constexpr float PINCH_THRESHOLD = 5.0f;
    // Wheel notches to the scroll value.
    static constexpr float SCROLL_FACTOR = 5.0f;

    InputManager();

    engine::Event<engine::Vector2> OnMouseLeftClick;
    engine::Event<engine::Vector2> OnMouseLeftUp;
    engine::Event<engine::Vector2> OnMouseLeftHold;
    // Declared for the input configuration; nothing raises it.
    engine::Event<engine::Vector2> OnMouseRightClick;
    engine::Event<engine::Vector2> OnMouseRightUp;
    engine::Event<float> OnMouseScrollChanged;
    // Previous distance / new distance, in (0, 1).
    engine::Event<float> OnPinchOpenGesture;
    // -(new distance / previous distance), in (-1, 0).
    engine::Event<float> OnPinchCloseGesture;
    engine::Event<> OnOneOfFingersUp;

    bool IsLeftMouseHold() const { return isLeftMouseHold; }
    bool IsDoubleTouch() const { return isDoubleTouch; }
    // The fingers' distance at the last pinch report; 0 while not measured.
    float LastTouchDistance() const { return lastTouchDistance; }
    // Halfway between the two fingers when the last pinch was reported, in window pixels: the
    // point a pinch zooms about.
    engine::Vector2 LastPinchCentre() const { return lastPinchCentre; }

    // Subscribes to the engine's finger, mouse button and wheel notices.
    void AttachEvents() override;
    void DetachEvents() override;

    // Desktop entry points, fed by the mouse notices.
    void OnMouseLeftButtonDown(engine::Vector2 position);
    void OnMouseLeftButtonUp(engine::Vector2 position);
    void OnMouseRightButtonUp(engine::Vector2 position);
    // `wheelDelta` in notches.
    void OnMouseScrollMove(float wheelDelta);

    // The engine's notices.
    void OnFingerDownHandler(const engine::Finger& finger);
    void OnFingerUpHandler(const engine::Finger& finger);
    void OnMouseButtonDownHandler(engine::PointerButton button, engine::Vector2 position);
    void OnMouseButtonUpHandler(engine::PointerButton button, engine::Vector2 position);
    void OnMouseWheelHandler(float notches);

protected:
    // A gesture cut off by deactivation does not outlive it.
    void OnDisable() override;
    // The hold and pinch rules, on the fingers touching now.
    void Update() override;

private:
    void CheckPinch(const engine::Vector2& first, const engine::Vector2& second);

    bool isLeftMouseHold = false;
    // The held press came from the left mouse button, not from a finger.
    bool isMouseButtonHold = false;
    bool isDoubleTouch = false;
    float lastTouchDistance = 0.0f;
    engine::Vector2 lastPinchCentre{};
    bool attached = false;
};
