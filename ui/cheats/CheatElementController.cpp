/*
 * Turns a cheat's parameter list into a stack of typed input fields and runs the cheat with what
 * they hold. Initialize must come first: it stores the cheat that Height and UseCheat read, and
 * fills the two lists that CollectValues joins again. The fields list holds the created fields,
 * while fieldOfParameter has an entry per parameter, either an index into fields or -1.
 */
#include "ui/cheats/CheatElementController.h"

#include <fmt/format.h>

#include "devtools/KAPCheatsManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "ui/framework/ButtonBase.h"

// Matches the whole name with its case, so "Int" is refused. On false, type is left as the caller
// set it.
bool CheatElementController::FieldTypeOf(const std::string& typeName, ParameterInputField::InputFieldType& type) {
    using Type = ParameterInputField::InputFieldType;
    if (typeName == "int")
        type = Type::INT;
    else if (typeName == "float")
        type = Type::FLOAT;
    else if (typeName == "string")
        type = Type::STRING;
    else if (typeName == "bool")
        type = Type::BOOL;
    else
        return false;
    return true;
}

void CheatElementController::Initialize(const CheatInfo& info) {
    cheat = &info;
    if (nameText != nullptr) nameText->SetText(info.cheatName);
    const std::vector<CheatParameter>& parameters = info.cachedInfo.parameters;
    if (noParametersLabel != nullptr) noParametersLabel->GetObject().SetActive(parameters.empty());
    for (const CheatParameter& parameter : parameters) {
        ParameterInputField::InputFieldType type{};
        if (!FieldTypeOf(parameter.typeName, type)) {
            engine::Debug::LogError(
                fmt::format("[KAPCheats] This type of field {0} is not supported!", parameter.typeName));
            // The -1 keeps later parameters lined up: for an int, an unsupported type and a bool,
            // the list becomes 0, -1, 1.
            fieldOfParameter.push_back(-1);
            continue;
        }
        // The enum value is the index into fieldTemplates, so both must keep the same order.
        engine::Object* object = GetEngine().Instantiate(fieldTemplates[static_cast<std::size_t>(type)], &GetObject());
        auto* field = object != nullptr ? object->GetComponent<ParameterInputField>() : nullptr;
        if (field == nullptr) {
            fieldOfParameter.push_back(-1);
            continue;
        }
        field->SetLabel(parameter.name);
        if (auto* rect = object->GetComponent<engine::RectTransform>()) {
            const float parentHeight = Height();
            // Counts down from minus half the row's height. With two fields the height is 64 + 56
            // * 2 = 176, so the tops are -88 + 64 = -24 and 32, and the centres 4 and 60.
            const float top = -parentHeight * 0.5f + kRowHeight + kFieldHeight * static_cast<float>(fields.size());
            rect->SetAnchoredPosition({0.0f, top + kFieldHeight * 0.5f});
        }
        fieldOfParameter.push_back(static_cast<int>(fields.size()));
        fields.push_back(field);
    }
    // The fields were placed for the final height.
    if (auto* rect = GetObject().GetComponent<engine::RectTransform>()) {
        rect->SetSizeDelta({rect->sizeDelta.x, Height()});
    }
    if (useButton != nullptr && !subscribed) {
        subscribed = true;
        useButton->OnClick().Subscribe(this, [this] { UseCheat(); });
    }
}

float CheatElementController::Height() const {
    if (cheat == nullptr) return kRowHeight;
    // Counts supported types from the cheat rather than the fields list, so the height is already
    // final while Initialize is still placing fields.
    int withField = 0;
    for (const CheatParameter& parameter : cheat->cachedInfo.parameters) {
        ParameterInputField::InputFieldType type{};
        if (FieldTypeOf(parameter.typeName, type)) ++withField;
    }
    return kRowHeight + kFieldHeight * static_cast<float>(withField);
}

std::vector<CheatValue> CheatElementController::CollectValues() const {
    std::vector<CheatValue> values;
    values.reserve(fieldOfParameter.size());
    for (int index : fieldOfParameter) {
        // A -1 yields a default CheatValue, so the result stays as long as the parameter list.
        values.push_back(index >= 0 ? fields[static_cast<std::size_t>(index)]->GetValue() : CheatValue{});
    }
    return values;
}

void CheatElementController::UseCheat() {
    if (KAPCheatsManager* manager = KAPCheatsManager::Instance()) manager->UseCheat(cheat, CollectValues());
}

void CheatElementController::OnDestroy() {
    if (useButton != nullptr && subscribed) useButton->OnClick().Unsubscribe(engine::HandlerKey{this, nullptr});
    subscribed = false;
}
