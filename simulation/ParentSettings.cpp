/*
 * Saves and reads a parent's colours, each as a list of numbers in the order r, g, b, a. Fields
 * passes each colour to ParentColorField for the conversion, and the first one to fail stops those
 * after it.
 */
#include "simulation/ParentSettings.h"

#include <string>
#include <vector>

#include <fmt/format.h>

namespace {

// A colour as the list of its four components.
struct ParentColorField {
    nlohmann::json Write(const engine::Color& color) const {
        return SaveLoadSystem::MementoWriter::Value(std::vector<float>{color.r, color.g, color.b, color.a});
    }
    // The colour is assigned only after every component has passed, so a bad entry leaves it
    // unchanged: 0.2, 0.4, 1.5, 1 is refused at 1.5 and nothing is stored.
    bool Read(SaveLoadSystem::MementoReader& data, std::string_view field, engine::Color& out) const {
        std::vector<float> components;
        if (!data.Read(field, components)) return false;
        if (components.size() != 4) return data.Fail(std::string(field) + " should hold four numbers");
        for (float component : components) {
            // Written so that NaN fails too.
            if (!(component >= 0.0f && component <= 1.0f)) {
                return data.Field(field).Fail(fmt::format("should hold numbers from 0 to 1, found {}", component));
            }
        }
        out = engine::Color{components[0], components[1], components[2], components[3]};
        return true;
    }
};

}  // namespace

template <class Archive>
bool ParentSettings::Fields(Archive& a) {
    constexpr ParentColorField color;
    return a.Field("mainColor", mainColor, color) && a.Field("fontColor", fontColor, color) &&
           a.Field("shieldColor", shieldColor, color);
}

CORVANE_MEMENTO_FIELDS(ParentSettings);
