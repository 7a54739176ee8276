#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/widgets/IPointerHandler.h"

namespace engine {

// A one-line text entry. A press on it takes the keyboard focus; typed text is appended (up to
// characterLimit characters when that is above 0, counted in UTF-8 code points) and raises
// OnValueChanged; submit or losing the focus raises OnEndEdit; cancel restores the text it
// had when it took the focus.
class InputField : public Behaviour, public IPointerHandler, public ITextInputHandler {
public:
    bool interactable = true;
    int characterLimit = 0;
    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    bool IsFocused() const { return focused_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnTextInput(const char* text) override;
    void OnKey(Key key) override;
    void OnFocusLost() override;

private:
    static int CodePoints(const std::string& text);
    void EndEdit();

    std::string text_;
    std::string textAtFocus_;
    bool focused_ = false;
};

}  // namespace engine
