/*
 * Turns raw pointer, text and key samples into calls on widgets. A pointer sample is scaled to the
 * reference screen, Raycast finds the rectangle on top, HandlerAt climbs from it to a handler,
 * UpdateHover settles exit and enter, and then the switch delivers the move, press or release.
 * Hover, press and focus outlast a sample, so each is kept as a raw interface pointer beside a Ref
 * to the owning Behaviour, and is handed out only while that Ref still resolves.
 */
#include "engine/widgets/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"

namespace engine {

void EventSystem::ProcessPointer(const PointerInput& input) {
    PointerEventData data;
    data.position = Canvas::ScreenToReference(input.screenPosition, screenSize);
    data.button = input.button;
    data.pointerId = input.pointerId;
    data.isTouch = input.isTouch;
    data.pressPosition = pressPosition_;

    Behaviour* owner = nullptr;
    IPointerHandler* target = HandlerAt(data.position, &owner);
    // Hover is settled first, so a widget gets its enter before the first move or down on it.
    UpdateHover(target, owner, data);

    switch (input.kind) {
        case PointerInput::Kind::Move:
            if (target != nullptr) target->OnPointerMove(data);
            if (IPointerHandler* holder = pressed_.Get(); holder != nullptr) holder->OnPointerDrag(data);
            break;
        case PointerInput::Kind::Down: {
            pressPosition_ = data.position;
            data.pressPosition = data.position;
            pressed_ = HandlerRef{Ref<Behaviour>(owner), target};
            auto* input_handler = owner != nullptr ? dynamic_cast<ITextInputHandler*>(owner) : nullptr;
            // The second test catches a focused widget that is gone, whose old address must not
            // count as a match. The focus moves before OnPointerDown, so the pressed widget
            // already holds it there.
            if (input_handler != focused_ || focusedOwner_.Get() == nullptr) SetFocus(input_handler);
            if (target != nullptr) target->OnPointerDown(data);
            break;
        }
        case PointerInput::Kind::Up: {
            IPointerHandler* holder = pressed_.Get();
            // Cleared before the callbacks, so PressHolder reports none inside OnPointerUp and
            // OnPointerClick. A holder gone since the press reads as null and gets neither call.
            pressed_ = HandlerRef{};
            if (holder == nullptr) break;
            holder->OnPointerUp(data);
            if (holder == target) holder->OnPointerClick(data);
            break;
        }
    }
    // A lifted finger points at nothing until it touches again.
    if (input.isTouch && input.kind == PointerInput::Kind::Up) UpdateHover(nullptr, nullptr, data);
}

void EventSystem::ProcessText(const char* text) {
    if (ITextInputHandler* handler = Focused()) handler->OnTextInput(text);
}

void EventSystem::ProcessKey(ITextInputHandler::Key key) {
    if (ITextInputHandler* handler = Focused()) handler->OnKey(key);
}

RectTransform* EventSystem::Raycast(const Vector2& referencePoint) {
    Canvas* best = nullptr;
    RectTransform* bestHit = nullptr;
    for (Canvas* canvas : GetEngine().FindObjectsOfType<Canvas>()) {
        if (!canvas->IsActiveAndEnabled()) continue;
        // A nested canvas is part of the tree of the canvas above it.
        if (canvas->GetObject().Parent() != nullptr &&
            canvas->GetObject().Parent()->GetComponentInParent<Canvas>() != nullptr) {
            continue;
        }
        // Only a lower order is skipped, so with orders 0, 5, 5 the last canvas wins if it is hit.
        // best changes only on a hit, so a canvas with nothing under the pointer does not hide
        // those below it.
        if (best != nullptr && canvas->sortingOrder < best->sortingOrder) continue;
        RectTransform* hit = nullptr;
        Collect(canvas->GetObject(), referencePoint, hit);
        if (hit == nullptr) continue;
        best = canvas;
        bestHit = hit;
    }
    return bestHit;
}

IPointerHandler* EventSystem::Hovered() const { return hovered_.Get(); }

IPointerHandler* EventSystem::PressHolder() const { return pressed_.Get(); }

ITextInputHandler* EventSystem::Focused() const { return focusedOwner_.Get() != nullptr ? focused_ : nullptr; }

void EventSystem::SetFocus(ITextInputHandler* handler) {
    ITextInputHandler* previous = Focused();
    // Stored before the old handler is told, so Focused called from OnFocusLost gives the new one.
    // A handler that is not also a Behaviour leaves the owner empty, and Focused then returns
    // null.
    focused_ = handler;
    focusedOwner_ = handler != nullptr ? Ref<Behaviour>(dynamic_cast<Behaviour*>(handler)) : Ref<Behaviour>();
    if (previous != nullptr && previous != handler) previous->OnFocusLost();
}

IPointerHandler* EventSystem::HandlerAt(const Vector2& referencePoint, Behaviour** owner) {
    *owner = nullptr;
    RectTransform* hit = Raycast(referencePoint);
    if (hit == nullptr) return nullptr;
    for (Object* object = &hit->GetObject(); object != nullptr; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            auto* handler = dynamic_cast<IPointerHandler*>(component.get());
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            // A disabled handler is passed over and the climb goes on, unlike the group check
            // below, which ends it.
            if (handler == nullptr || behaviour == nullptr || !behaviour->IsActiveAndEnabled()) continue;
            if (!CanvasGroup::IsInteractable(*object)) return nullptr;
            *owner = behaviour;
            return handler;
        }
    }
    return nullptr;
}

void EventSystem::UpdateHover(IPointerHandler* target, Behaviour* owner, const PointerEventData& data) {
    IPointerHandler* previous = hovered_.Get();
    if (previous == target) return;
    hovered_ = HandlerRef{Ref<Behaviour>(owner), target};
    if (previous != nullptr) previous->OnPointerExit(data);
    if (target != nullptr) target->OnPointerEnter(data);
}

// Walks parents before children and lets each later match overwrite hit, so the last one written
// is the top-most. An early return drops the whole subtree, but missing a parent's rectangle does
// not: a child that sticks out of its parent can still be hit.
void EventSystem::Collect(Object& object, const Vector2& point, RectTransform*& hit) const {
    if (!object.ActiveInHierarchy()) return;
    if (!CanvasGroup::BlocksRaycasts(object)) return;
    // A canvas's own full-screen rectangle never catches the pointer.
    if (auto* rect = object.GetComponent<RectTransform>();
        rect != nullptr && rect->raycastTarget && object.GetComponent<Canvas>() == nullptr && rect->Contains(point)) {
        hit = rect;
    }
    for (Object* child : object.Children()) Collect(*child, point, hit);
}

}  // namespace engine
