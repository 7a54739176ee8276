/*
 * Turns typed text into a cheat parameter's typed value and shows what was typed. Awake sets the
 * type's starting value and subscribes to the input, after which a text change runs the subclass's
 * SetValue and then redraws the text. The bool field adds a toggle that writes its state as text
 * into the same input.
 */
#include "ui/cheats/ParameterInputField.h"

#include <string_view>

#include "common/BoolFieldText.h"
#include "common/CommonExtensions.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"

void ParameterInputField::SetLabel(const std::string& name) {
    if (label != nullptr) label->SetText(name);
}

void ParameterInputField::Awake() {
    // Runs before the value is read, so that it already holds the field's own type; ShowToggle
    // returns early unless it holds a bool.
    InitializeValue();
    if (inputField != nullptr && !subscribed) {
        subscribed = true;
        inputField->OnValueChanged.Subscribe(this, [this](const std::string& text) {
            SetValue(text);
            ShowText();
        });
    }
    ShowText();
}

void ParameterInputField::Update() {
    // Focus can change without a text change, so it is polled here to add or remove the caret.
    if (inputField != nullptr && inputField->IsFocused() != shownFocused) ShowText();
}

void ParameterInputField::OnDestroy() {
    if (inputField != nullptr && subscribed) inputField->OnValueChanged.Unsubscribe(engine::HandlerKey{this, nullptr});
    subscribed = false;
}

void ParameterInputField::ShowText() {
    if (inputField == nullptr || shownText == nullptr) return;
    shownFocused = inputField->IsFocused();
    // A caret while the field takes the keys.
    shownText->SetText(inputField->GetText() + (shownFocused ? "_" : ""));
}

void IntInputField::SetValue(const std::string& text) { value = CommonExtensions::ParseToInt(text); }

void FloatInputField::SetValue(const std::string& text) { value = CommonExtensions::ParseToFloat(text); }

void StringInputField::SetValue(const std::string& text) {
    // Drops spaces and tabs at both ends and keeps inner ones; text of blanks alone becomes an
    // empty string.
    std::string_view trimmed = text;
    while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t')) trimmed.remove_prefix(1);
    while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t')) trimmed.remove_suffix(1);
    value = std::string(trimmed);
}

void BooleanInputField::SetValue(const std::string& text) {
    value = ReadBoolFieldText(text);
    ShowToggle();
}

void BooleanInputField::Awake() {
    ParameterInputField::Awake();
    if (toggle != nullptr && !toggleSubscribed) {
        toggleSubscribed = true;
        toggle->OnValueChanged.Subscribe(this, [this](bool on) {
            const std::string text = on ? "True" : "False";
            // With an input the toggle writes text and leaves SetValue to the handler from the
            // base Awake; without one it sets the value itself.
            if (inputField != nullptr) {
                inputField->SetText(text);
            } else {
                SetValue(text);
            }
        });
    }
    ShowToggle();
}

void BooleanInputField::OnDestroy() {
    if (toggle != nullptr && toggleSubscribed) toggle->OnValueChanged.Unsubscribe(engine::HandlerKey{this, nullptr});
    toggleSubscribed = false;
    ParameterInputField::OnDestroy();
}

void BooleanInputField::ShowToggle() {
    const bool* on = std::get_if<bool>(&value);
    if (on == nullptr) return;
    // Sets the toggle without notifying, since this also runs from SetValue and a notification
    // would write the text to the input again.
    if (toggle != nullptr) toggle->SetIsOnWithoutNotify(*on);
    if (toggleText != nullptr) toggleText->SetText(*on ? "True" : "False");
}
