#pragma once

#include "engine/widgets/PointerEventData.h"

namespace engine {

// A component that takes pointer notifications. The event system sends each one to the first
// handler on the hit object or its ancestors; a receiver overrides only what it needs.
// Drag is a move while this handler holds the press.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) { static_cast<void>(data); }
    virtual void OnPointerUp(const PointerEventData& data) { static_cast<void>(data); }
    virtual void OnPointerClick(const PointerEventData& data) { static_cast<void>(data); }
    virtual void OnPointerEnter(const PointerEventData& data) { static_cast<void>(data); }
    virtual void OnPointerExit(const PointerEventData& data) { static_cast<void>(data); }
    virtual void OnPointerMove(const PointerEventData& data) { static_cast<void>(data); }
    virtual void OnPointerDrag(const PointerEventData& data) { static_cast<void>(data); }
};

// Receives typed text while it has the keyboard focus (an input field).
class ITextInputHandler {
public:
    enum class Key { Backspace, Submit, Cancel };

    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const char* text) = 0;
    virtual void OnKey(Key key) = 0;
    virtual void OnFocusLost() = 0;
};

}  // namespace engine
