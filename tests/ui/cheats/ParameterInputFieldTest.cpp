/*
 * Checks that the four parameter input fields turn typed text into a value of their own type,
 * start at that type's zero, and are chosen by a parameter's type name. A templated helper adds
 * one field to an object of a fresh engine, then sends each text through SetValue and compares
 * what GetValue returns.
 */
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "ui/cheats/CheatElementController.h"
#include "ui/cheats/ParameterInputField.h"

namespace {

struct ParameterTextCase {
    const char* text;
    // The literal's own type matters as well as its value, which is why the float rows write 0.0f
    // and the text rows spell out std::string.
    CheatValue value;
};

template <class Field>
void ExpectFieldReads(const std::vector<ParameterTextCase>& cases) {
    engine::Engine engine;
    auto* field = engine.CreateObject("Field")->AddComponent<Field>();
    for (const ParameterTextCase& c : cases) {
        // One field serves the whole table, so each case also has to replace the value left by the
        // case before it.
        field->SetValue(c.text);
        EXPECT_EQ(field->GetValue(), c.value) << '"' << c.text << '"';
    }
}

TEST(ParameterInputFieldTest, EachFieldReadsItsTextAsItsType) {
    // Spaces around a number are accepted, but "1.5" must give 0 and not 1: an integer is never
    // cut out of a longer text.
    ExpectFieldReads<IntInputField>({{"12", 12}, {" -3 ", -3}, {"1.5", 0}, {"x", 0}, {"", 0}});
    ExpectFieldReads<FloatInputField>({{"1.5", 1.5f}, {"1,5", 1.5f}, {"-2", -2.0f}, {"abc", 0.0f}, {"", 0.0f}});
    ExpectFieldReads<StringInputField>({{"  a name  ", std::string("a name")}, {"", std::string()}});
    ExpectFieldReads<BooleanInputField>(
        {{"yes", true}, {"True", true}, {"False", false}, {"false", false}, {"0", false}, {"no", false}, {"", false}});
}

TEST(ParameterInputFieldTest, FieldsStartAtTheirTypesZero) {
    engine::Engine engine;
    engine::Object* object = engine.CreateObject("Fields");
    std::vector<ParameterInputField*> fields = {
        object->AddComponent<IntInputField>(), object->AddComponent<FloatInputField>(),
        object->AddComponent<StringInputField>(), object->AddComponent<BooleanInputField>()};
    const std::vector<CheatValue> zeros = {0, 0.0f, std::string(), false};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i]->InitializeValue();
        EXPECT_EQ(fields[i]->GetValue(), zeros[i]);
        // The list above follows the enum's numbering, so the position doubles as the expected
        // type: int 0, float 1, string 2, bool 3.
        EXPECT_EQ(static_cast<int>(fields[i]->FieldType()), static_cast<int>(i));
    }
}

TEST(ParameterInputFieldTest, AParameterTypeChoosesItsFieldAndOtherTypesHaveNone) {
    using Type = ParameterInputField::InputFieldType;
    const std::vector<std::pair<std::string, Type>> known = {
        {"int", Type::INT}, {"float", Type::FLOAT}, {"string", Type::STRING}, {"bool", Type::BOOL}};
    for (const auto& [name, expected] : known) {
        Type type{};
        ASSERT_TRUE(CheatElementController::FieldTypeOf(name, type)) << name;
        EXPECT_EQ(type, expected);
    }
    Type type{};
    EXPECT_FALSE(CheatElementController::FieldTypeOf("MapNode", type));
}

}  // namespace
