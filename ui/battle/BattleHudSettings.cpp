#include "ui/battle/BattleHudSettings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/files/SettingsAssets.h"
#include "engine/files/SettingsReader.h"

namespace {

constexpr float kHudMaxPixels = 4000.0f;

// A list of `count` finite numbers in [min, max], or none.
std::optional<std::vector<float>> HudNumbers(const nlohmann::json* raw, std::size_t count, float min, float max) {
    if (raw == nullptr || !raw->is_array() || raw->size() != count) return std::nullopt;
    std::vector<float> numbers;
    for (const nlohmann::json& item : *raw) {
        if (!item.is_number()) return std::nullopt;
        const float value = item.get<float>();
        if (!std::isfinite(value) || value < min || value > max) return std::nullopt;
        numbers.push_back(value);
    }
    return numbers;
}

// A colour as [r, g, b, a] with components 0..1.
engine::Color HudColor(engine::SettingsReader& reader, std::string_view field, engine::Color fallback) {
    const nlohmann::json* raw = reader.Raw(field);
    if (raw == nullptr) return fallback;
    std::optional<std::vector<float>> parts = HudNumbers(raw, 4, 0.0f, 1.0f);
    if (!parts) {
        engine::SettingsReader::Warn(
            reader.Source(), fmt::format("field \"{}\" should be a colour [r, g, b, a] of numbers 0..1", field));
        return fallback;
    }
    return {(*parts)[0], (*parts)[1], (*parts)[2], (*parts)[3]};
}

// A size or position as [x, y] in reference pixels.
engine::Vector2 HudPixels(engine::SettingsReader& reader, std::string_view field, engine::Vector2 fallback) {
    const nlohmann::json* raw = reader.Raw(field);
    if (raw == nullptr) return fallback;
    std::optional<std::vector<float>> parts = HudNumbers(raw, 2, 0.0f, kHudMaxPixels);
    if (!parts) {
        engine::SettingsReader::Warn(
            reader.Source(), fmt::format("field \"{}\" should be [x, y] of numbers 0..{}", field, kHudMaxPixels));
        return fallback;
    }
    return {(*parts)[0], (*parts)[1]};
}

float HudLength(engine::SettingsReader& reader, std::string_view field, float fallback) {
    return reader.Get<float>(field, fallback, 0.0f, kHudMaxPixels);
}

// A non-empty list of numbers in [min, max], rising strictly.
std::vector<float> HudRisingList(engine::SettingsReader& reader, std::string_view field, std::vector<float> fallback,
                                 float min, float max) {
    const nlohmann::json* raw = reader.Raw(field);
    if (raw == nullptr) return fallback;
    std::optional<std::vector<float>> numbers =
        raw->is_array() && !raw->empty() ? HudNumbers(raw, raw->size(), min, max) : std::nullopt;
    if (numbers && std::adjacent_find(numbers->begin(), numbers->end(), std::greater_equal<>()) == numbers->end()) {
        return *numbers;
    }
    engine::SettingsReader::Warn(
        reader.Source(), fmt::format("field \"{}\" should be a list of rising numbers from {} to {}", field, min, max));
    return fallback;
}

}  // namespace

BattleHudSettings::BattleHudSettings() {
    modePanel.icons = {
        {NodeModeType::NORMAL, "Modes/Normal"},
        {NodeModeType::DEFEND, "Modes/Defend"},
        {NodeModeType::ATTACK, "Modes/Attack"},
        {NodeModeType::SLOWNING, "Modes/Slow"},
        {NodeModeType::SPEED, "Modes/Speed"},
        {NodeModeType::SUICIDE, "Modes/Suicide"},
        {NodeModeType::REPRODUCTION, "Modes/Reproduction"},
        {NodeModeType::PARASITE, "Modes/Parasite"},
        {NodeModeType::SECOND_CHANCE, "Modes/SecondChance"},
    };
}

const BattleHudSettings& BattleHudSettings::Instance() {
    static const BattleHudSettings instance = [] {
        std::optional<engine::SettingsReader> reader = engine::SettingsAssets::Default().Reader(kAssetName);
        return reader ? Read(*reader) : BattleHudSettings{};
    }();
    return instance;
}

BattleHudSettings BattleHudSettings::Read(engine::SettingsReader& reader) {
    BattleHudSettings settings;
    settings.panelColor = HudColor(reader, "panelColor", settings.panelColor);
    settings.buttonColor = HudColor(reader, "buttonColor", settings.buttonColor);
    settings.selectedButtonColor = HudColor(reader, "selectedButtonColor", settings.selectedButtonColor);
    settings.textColor = HudColor(reader, "textColor", settings.textColor);
    settings.dimTextColor = HudColor(reader, "dimTextColor", settings.dimTextColor);
    settings.gameSpeeds = HudRisingList(reader, "gameSpeeds", settings.gameSpeeds, 0.1f, 10.0f);

    {
        engine::SettingsReader top = reader.Object("topPanel");
        TopPanel& out = settings.topPanel;
        out.size = HudPixels(top, "size", out.size);
        out.margin = HudLength(top, "margin", out.margin);
        out.clockFontSize = HudLength(top, "clockFontSize", out.clockFontSize);
        out.clockWidth = HudLength(top, "clockWidth", out.clockWidth);
        out.speedButtonSize = HudPixels(top, "speedButtonSize", out.speedButtonSize);
        out.speedButtonSpacing = HudLength(top, "speedButtonSpacing", out.speedButtonSpacing);
        out.speedFontSize = HudLength(top, "speedFontSize", out.speedFontSize);
        out.menuButtonSize = HudPixels(top, "menuButtonSize", out.menuButtonSize);
        out.menuFontSize = HudLength(top, "menuFontSize", out.menuFontSize);
        top.ReportUnknownFields();
    }
    {
        engine::SettingsReader left = reader.Object("percentPanel");
        PercentPanel& out = settings.percentPanel;
        out.width = HudLength(left, "width", out.width);
        out.toggleHeight = HudLength(left, "toggleHeight", out.toggleHeight);
        out.spacing = HudLength(left, "spacing", out.spacing);
        out.margin = HudLength(left, "margin", out.margin);
        out.fontSize = HudLength(left, "fontSize", out.fontSize);
        out.values = HudRisingList(left, "values", out.values, 1.0f, 100.0f);
        out.startValue = left.Get<float>("startValue", out.startValue, 1.0f, 100.0f);
        if (std::find(out.values.begin(), out.values.end(), out.startValue) == out.values.end()) {
            engine::SettingsReader::Warn(left.Source(), fmt::format("field \"startValue\" {} is none of the values; "
                                                                    "the last one is on at start",
                                                                    out.startValue));
            out.startValue = out.values.back();
        }
        left.ReportUnknownFields();
    }
    {
        engine::SettingsReader bottom = reader.Object("modePanel");
        ModePanel& out = settings.modePanel;
        out.vertical = bottom.Get<bool>("vertical", out.vertical);
        out.elementSize = HudPixels(bottom, "elementSize", out.elementSize);
        out.iconSize = HudLength(bottom, "iconSize", out.iconSize);
        out.spacing = HudLength(bottom, "spacing", out.spacing);
        out.margin = HudLength(bottom, "margin", out.margin);
        out.priceFontSize = HudLength(bottom, "priceFontSize", out.priceFontSize);
        out.emptyInfoFontSize = HudLength(bottom, "emptyInfoFontSize", out.emptyInfoFontSize);
        out.noAvaibleStatusIconColor = HudColor(bottom, "noAvaibleStatusIconColor", out.noAvaibleStatusIconColor);
        out.noAvaibleStatusPriceColor = HudColor(bottom, "noAvaibleStatusPriceColor", out.noAvaibleStatusPriceColor);
        out.currentUpgradeStatusIconColor =
            HudColor(bottom, "currentUpgradeStatusIconColor", out.currentUpgradeStatusIconColor);
        out.infoWidth = HudLength(bottom, "infoWidth", out.infoWidth);
        out.infoGap = HudLength(bottom, "infoGap", out.infoGap);
        out.infoPadding = HudLength(bottom, "infoPadding", out.infoPadding);
        out.infoNameFontSize = HudLength(bottom, "infoNameFontSize", out.infoNameFontSize);
        out.infoFontSize = HudLength(bottom, "infoFontSize", out.infoFontSize);
        out.infoLineLetters = bottom.Get("infoLineLetters", out.infoLineLetters, 8, 200);
        out.infoColor = HudColor(bottom, "infoColor", out.infoColor);
        if (const nlohmann::json* icons = bottom.Raw("icons")) {
            if (!icons->is_object()) {
                engine::SettingsReader::Warn(bottom.Source(), "field \"icons\" should map mode names to sprites");
            } else {
                for (const auto& [name, sprite] : icons->items()) {
                    std::optional<NodeModeType> mode = NodeModeTypeFromString(name);
                    if (!mode || !sprite.is_string()) {
                        engine::SettingsReader::Warn(
                            bottom.Source(), fmt::format("field \"icons.{}\" should be a mode's sprite name", name));
                        continue;
                    }
                    out.icons[*mode] = sprite.get<std::string>();
                }
            }
        }
        bottom.ReportUnknownFields();
    }
    {
        engine::SettingsReader line = reader.Object("dragLine");
        settings.dragLine.width = line.Get<float>("width", settings.dragLine.width, 0.0f, 10.0f);
        settings.dragLine.color = HudColor(line, "color", settings.dragLine.color);
        line.ReportUnknownFields();
    }
    reader.ReportUnknownFields();
    return settings;
}

const std::string& BattleHudSettings::IconOf(NodeModeType mode, const std::string& profileIcon) const {
    auto found = modePanel.icons.find(mode);
    return found != modePanel.icons.end() && !found->second.empty() ? found->second : profileIcon;
}
