#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/widgets/IPointerHandler.h"
#include "engine/widgets/PointerEventData.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

// Routes pointer samples to UI widgets. The hit is the top-most rectangle under the pointer:
// canvases by sorting order (ties: the later made), inside a canvas the later in depth-first
// order (children above parents, later siblings above earlier ones). Rectangles on inactive
// objects, without raycastTarget, or under a group that does not block raycasts are skipped.
// The notification goes to the first enabled pointer handler on the hit object or above it,
// unless a group over that handler is not interactable: then the pointer is blocked and
// nothing acts.
//
// Down goes to the handler under the pointer, which holds the press; up goes to the holder,
// and a click follows only when the pointer is released over the same handler. Enter and exit
// follow the handler under the pointer; move goes to it, and drag to the press holder. A finger
// hovers only while it touches: its release is followed by an exit.
// A click that lands on no text-input handler takes the keyboard focus away.
class EventSystem : public Behaviour {
public:
    // The window size in pixels; pointer samples are scaled from it to the reference screen.
    Vector2 screenSize = RectTransform::kReferenceSize;

    void ProcessPointer(const PointerInput& input);
    void ProcessText(const char* text);
    void ProcessKey(ITextInputHandler::Key key);

    // The top-most hit rectangle at a reference point, or none.
    RectTransform* Raycast(const Vector2& referencePoint);
    IPointerHandler* Hovered() const;
    IPointerHandler* PressHolder() const;
    ITextInputHandler* Focused() const;
    void SetFocus(ITextInputHandler* handler);

private:
    struct HandlerRef {
        Ref<Behaviour> owner;
        IPointerHandler* handler = nullptr;
        IPointerHandler* Get() const { return owner.Get() != nullptr ? handler : nullptr; }
    };

    IPointerHandler* HandlerAt(const Vector2& referencePoint, Behaviour** owner);
    void UpdateHover(IPointerHandler* target, Behaviour* owner, const PointerEventData& data);
    void Collect(Object& object, const Vector2& point, RectTransform*& hit) const;

    HandlerRef hovered_;
    HandlerRef pressed_;
    Ref<Behaviour> focusedOwner_;
    ITextInputHandler* focused_ = nullptr;
    Vector2 pressPosition_{};
};

}  // namespace engine
