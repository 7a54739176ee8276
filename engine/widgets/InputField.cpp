/*
 * Edits text at its end while focused. A press sets the focus flag and keeps a copy of the text
 * for cancel; typing and backspace build a new string and pass it to SetText, which raises
 * OnValueChanged only on a real change. EndEdit closes the edit.
 */
#include "engine/widgets/InputField.h"

#include <utility>

#include "engine/widgets/CanvasGroup.h"

namespace engine {

void InputField::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    OnValueChanged.Raise(text_);
}

void InputField::SetTextWithoutNotify(std::string text) { text_ = std::move(text); }

void InputField::OnPointerDown(const PointerEventData& data) {
    if (data.button != PointerButton::Left || !interactable || !CanvasGroup::IsInteractable(GetObject())) return;
    // A second press during an edit must not replace the text that cancel restores.
    if (focused_) return;
    focused_ = true;
    textAtFocus_ = text_;
}

void InputField::OnTextInput(const char* text) {
    if (!focused_ || text == nullptr) return;
    std::string next = text_;
    // Whole code points only, so a limit never splits a character.
    for (const char* c = text; *c != '\0';) {
        int length = 1;
        const auto lead = static_cast<unsigned char>(*c);
        // The lead byte gives the sequence length: 0xC3 starts two bytes, 0xE2 three.
        if (lead >= 0xF0) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        if (characterLimit > 0 && CodePoints(next) >= characterLimit) break;
        // The terminator check keeps a cut-off sequence from reading past the end.
        for (int i = 0; i < length && *c != '\0'; ++i) next.push_back(*c++);
    }
    SetText(std::move(next));
}

void InputField::OnKey(Key key) {
    if (!focused_) return;
    switch (key) {
        case Key::Backspace: {
            if (text_.empty()) return;
            std::string next = text_;
            while (!next.empty() && (static_cast<unsigned char>(next.back()) & 0xC0) == 0x80) next.pop_back();
            // The loop dropped the continuation bytes; this drops the lead. For C3 A9, A9 goes
            // first, then C3.
            if (!next.empty()) next.pop_back();
            SetText(std::move(next));
            break;
        }
        case Key::Submit: EndEdit(); break;
        case Key::Cancel:
            SetText(textAtFocus_);
            EndEdit();
            break;
    }
}

void InputField::OnFocusLost() {
    // After submit or cancel the flag is already false, so OnEndEdit is not raised twice.
    if (focused_) EndEdit();
}

int InputField::CodePoints(const std::string& text) {
    int count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

void InputField::EndEdit() {
    focused_ = false;
    OnEndEdit.Raise(text_);
}

}  // namespace engine
