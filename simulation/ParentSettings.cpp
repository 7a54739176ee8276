#include "simulation/ParentSettings.h"

nlohmann::json ParentSettings::ToJson() const {
    return nlohmann::json{{"mainColor", ColorToJson(mainColor)},
                          {"fontColor", ColorToJson(fontColor)},
                          {"shieldColor", ColorToJson(shieldColor)}};
}

std::optional<ParentSettings> ParentSettings::FromJson(const nlohmann::json& json) {
    if (!json.is_object() || !json.contains("mainColor") || !json.contains("fontColor") ||
        !json.contains("shieldColor")) {
        return std::nullopt;
    }
    std::optional<engine::Color> main = ColorFromJson(json["mainColor"]);
    std::optional<engine::Color> font = ColorFromJson(json["fontColor"]);
    std::optional<engine::Color> shield = ColorFromJson(json["shieldColor"]);
    if (!main || !font || !shield) return std::nullopt;
    return ParentSettings(*main, *font, *shield);
}

nlohmann::json ParentSettings::ColorToJson(const engine::Color& color) {
    return nlohmann::json::array({color.r, color.g, color.b, color.a});
}

std::optional<engine::Color> ParentSettings::ColorFromJson(const nlohmann::json& json) {
    if (!json.is_array() || json.size() != 4) return std::nullopt;
    for (const nlohmann::json& component : json) {
        if (!component.is_number()) return std::nullopt;
    }
    return engine::Color{json[0].get<float>(), json[1].get<float>(), json[2].get<float>(), json[3].get<float>()};
}
