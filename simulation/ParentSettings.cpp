/*
 * Writes a parent's colours as arrays of four numbers and reads them back through MementoReader,
 * checking count and range before a colour is replaced.
 */
#include "simulation/ParentSettings.h"

#include <vector>

#include <fmt/format.h>

using SaveLoadSystem::MementoReader;
using SaveLoadSystem::MementoWriter;

nlohmann::json ParentSettings::ToJson() const {
    return nlohmann::json{{"mainColor", ColorToJson(mainColor)},
                          {"fontColor", ColorToJson(fontColor)},
                          {"shieldColor", ColorToJson(shieldColor)}};
}

// Reading stops at the first colour that fails. Those before it are already stored, so after false
// the object may hold a mix of loaded and earlier colours.
bool ParentSettings::FromJson(MementoReader& data) {
    return ColorFromJson(data, "mainColor", mainColor) && ColorFromJson(data, "fontColor", fontColor) &&
           ColorFromJson(data, "shieldColor", shieldColor);
}

nlohmann::json ParentSettings::ColorToJson(const engine::Color& color) {
    return MementoWriter::Value(std::vector<float>{color.r, color.g, color.b, color.a});
}

// Components are gathered in a local list, and out is assigned only after all four pass, so a
// failed read leaves that colour as it was.
bool ParentSettings::ColorFromJson(MementoReader& data, std::string_view field, engine::Color& out) {
    std::vector<float> components;
    if (!data.Read(field, components)) return false;
    if (components.size() != 4) return data.Fail(std::string(field) + " should hold four numbers");
    for (float component : components) {
        // Colour components run from 0 to 1; written so that NaN fails too.
        if (!(component >= 0.0f && component <= 1.0f)) {
            return data.Field(field).Fail(fmt::format("should hold numbers from 0 to 1, found {}", component));
        }
    }
    out = engine::Color{components[0], components[1], components[2], components[3]};
    return true;
}
