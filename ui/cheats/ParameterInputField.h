/*
 * Defines a common base for cheat parameter inputs and a subclass each for int, float, string and
 * bool. The base handles the input, its subscription and the text display, while a subclass says
 * how text is parsed and which value it starts from. The result is kept in one CheatValue, which
 * CheatElementController reads through GetValue when the cheat is run.
 */
#pragma once

#include <string>

#include "devtools/CheatInfo.h"
#include "engine/core/Behaviour.h"

namespace engine {
class InputField;
class Text;
class Toggle;
}  // namespace engine

// A typed field of one cheat parameter: the text typed into it is read as the field's type.
class ParameterInputField : public engine::Behaviour {
public:
    // The numbers index CheatElementController's fieldTemplates, so they must stay in step with
    // that array.
    enum class InputFieldType { INT = 0, FLOAT = 1, STRING = 2, BOOL = 3 };

    engine::InputField* inputField = nullptr;
    engine::Text* label = nullptr;
    // Shows what is typed (the entry itself holds no drawing).
    engine::Text* shownText = nullptr;

    const CheatValue& Value() const { return value; }

    virtual InputFieldType FieldType() const = 0;
    virtual void SetValue(const std::string& text) = 0;
    CheatValue GetValue() const { return value; }
    // Called from Awake, so a value set earlier is overwritten.
    virtual void InitializeValue() = 0;

    void SetLabel(const std::string& name);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The type it holds has to match FieldType, so a subclass assigns its own type in both
    // InitializeValue and SetValue.
    CheatValue value;

private:
    void ShowText();

    // The focus state last drawn, compared in Update so the text is redrawn when it changes.
    bool shownFocused = false;
    bool subscribed = false;
};

class IntInputField : public ParameterInputField {
public:
    InputFieldType FieldType() const override { return InputFieldType::INT; }
    void SetValue(const std::string& text) override;
    void InitializeValue() override { value = 0; }
};

class FloatInputField : public ParameterInputField {
public:
    InputFieldType FieldType() const override { return InputFieldType::FLOAT; }
    void SetValue(const std::string& text) override;
    void InitializeValue() override { value = 0.0f; }
};

class StringInputField : public ParameterInputField {
public:
    InputFieldType FieldType() const override { return InputFieldType::STRING; }
    void SetValue(const std::string& text) override;
    void InitializeValue() override { value = std::string(); }
};

// Typed text or its toggle, which sends "True" or "False".
class BooleanInputField : public ParameterInputField {
public:
    engine::Toggle* toggle = nullptr;
    engine::Text* toggleText = nullptr;

    InputFieldType FieldType() const override { return InputFieldType::BOOL; }
    void SetValue(const std::string& text) override;
    void InitializeValue() override { value = false; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowToggle();

    // Separate from the base's private flag, because either the toggle or the input may be absent.
    bool toggleSubscribed = false;
};
