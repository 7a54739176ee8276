/*
 * Converts scene flags to text and reads them back from the forms content may use. Both directions
 * share one name table, so spelling cannot drift between them. The JSON reader yields a non-empty
 * combination of known flags, or none with a reason.
 */
#include "common/SceneLabelText.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace {

// The order here is the order of names in a combination's text, whatever order content listed them
// in.
constexpr std::array<std::pair<SceneLabel, std::string_view>, 4> kNames{{
    {SceneLabel::NO_SET, "NO_SET"},
    {SceneLabel::MAIN_MENU, "MAIN_MENU"},
    {SceneLabel::GAME, "GAME"},
    {SceneLabel::SCENARIO_EDITOR, "SCENARIO_EDITOR"},
}};

// Has to grow with kNames: a flag left out here would print as a number and be refused as one,
// though its name would still parse.
constexpr std::int32_t kAllFlags = 1 | 2 | 4 | 8;

}  // namespace

std::string SceneLabelToString(SceneLabel label) {
    const auto bits = static_cast<std::int32_t>(label);
    // Zero would otherwise give an empty text, and 20 (16 + 4) would read as plain "GAME", hiding
    // the unknown bit.
    if (bits == 0 || (bits & ~kAllFlags) != 0) return std::to_string(bits);
    std::string text;
    for (const auto& [flag, name] : kNames) {
        if (!HasAnyFlag(label, flag)) continue;
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text;
}

std::optional<SceneLabel> SceneLabelFromName(std::string_view name) {
    for (const auto& [flag, known] : kNames) {
        if (known == name) return flag;
    }
    return std::nullopt;
}

std::optional<SceneLabel> SceneLabelFromJson(const nlohmann::json& value, std::string* why) {
    auto fail = [&](std::string text) -> std::optional<SceneLabel> {
        if (why != nullptr) *why = std::move(text);
        return std::nullopt;
    };
    if (value.is_string()) {
        std::optional<SceneLabel> label = SceneLabelFromName(value.get<std::string>());
        if (!label) return fail(fmt::format("\"{}\" is not a scene label", value.get<std::string>()));
        return label;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        // Checked in 64 bits before narrowing, so 4294967300 is refused instead of being cut down
        // to 4.
        if (number <= 0 || (number & ~static_cast<std::int64_t>(kAllFlags)) != 0) {
            return fail(fmt::format("{} is not a combination of scene labels", number));
        }
        return static_cast<SceneLabel>(number);
    }
    if (value.is_array()) {
        if (value.empty()) return fail("the list of scene labels is empty");
        std::int32_t bits = 0;
        for (const nlohmann::json& element : value) {
            if (!element.is_string()) return fail("a list of scene labels holds only names");
            std::optional<SceneLabel> label = SceneLabelFromName(element.get<std::string>());
            if (!label) return fail(fmt::format("\"{}\" is not a scene label", element.get<std::string>()));
            // Repeated names do no harm: "GAME" twice still gives 4.
            bits |= static_cast<std::int32_t>(*label);
        }
        return static_cast<SceneLabel>(bits);
    }
    return fail(fmt::format("a scene label is a name, a list of names or a number, found {}", value.type_name()));
}
