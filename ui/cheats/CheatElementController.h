#pragma once

#include <array>
#include <string>
#include <vector>

#include "devtools/CheatInfo.h"
#include "engine/core/Behaviour.h"
#include "ui/cheats/ParameterInputField.h"

class ButtonBase;
namespace engine {
class Text;
class RectTransform;
}  // namespace engine

// One cheat in the menu: its name, a typed field for each parameter (or "no parameters"), and
// the button that runs it with the fields' values.
class CheatElementController : public engine::Behaviour {
public:
    static constexpr float kRowHeight = 64.0f;
    static constexpr float kFieldHeight = 56.0f;

    engine::Text* nameText = nullptr;
    engine::Text* noParametersLabel = nullptr;
    ButtonBase* useButton = nullptr;
    // The field templates by ParameterInputField::InputFieldType.
    std::array<std::string, 4> fieldTemplates;

    // Builds the fields for the cheat's parameters; the cheat outlives this element (the
    // manager keeps it).
    void Initialize(const CheatInfo& cheat);
    const CheatInfo* Cheat() const { return cheat; }
    const std::vector<ParameterInputField*>& Fields() const { return fields; }
    float Height() const;
    // The values of the fields in parameter order.
    std::vector<CheatValue> CollectValues() const;
    void UseCheat();

    // The field kind for a parameter's type name; none for a type the menu has no field for.
    static bool FieldTypeOf(const std::string& typeName, ParameterInputField::InputFieldType& type);

protected:
    void OnDestroy() override;

private:
    const CheatInfo* cheat = nullptr;
    std::vector<ParameterInputField*> fields;
    // Parameters without a field keep their place: their value is the type's zero.
    std::vector<int> fieldOfParameter;
    bool subscribed = false;
};
