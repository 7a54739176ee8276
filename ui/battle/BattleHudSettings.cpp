/*
 * Supplies the battle HUD's settings: game speeds, percent values and mode icons. Instance reads
 * the settings asset once and falls back to the built-in defaults when there is none. Read starts
 * from those defaults and replaces only what the asset gives in valid form, with a warning for a
 * faulty entry, so a partial asset still yields complete settings.
 */
#include "ui/battle/BattleHudSettings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/files/SettingsAssets.h"
#include "engine/files/SettingsReader.h"

namespace {

// A list of `count` finite numbers in [min, max], or none.
std::optional<std::vector<float>> HudNumbers(const nlohmann::json* raw, std::size_t count, float min, float max) {
    // One bad item voids the whole list, so the caller never gets a shortened one.
    if (raw == nullptr || !raw->is_array() || raw->size() != count) return std::nullopt;
    std::vector<float> numbers;
    for (const nlohmann::json& item : *raw) {
        if (!item.is_number()) return std::nullopt;
        const float value = item.get<float>();
        // A NaN would pass both range comparisons, so finiteness is tested on its own.
        if (!std::isfinite(value) || value < min || value > max) return std::nullopt;
        numbers.push_back(value);
    }
    return numbers;
}

// A non-empty list of numbers in [min, max], rising strictly.
std::vector<float> HudRisingList(engine::SettingsReader& reader, std::string_view field, std::vector<float> fallback,
                                 float min, float max) {
    const nlohmann::json* raw = reader.Raw(field);
    // A field left out is normal and keeps the fallback without a warning; one that is present but
    // wrong, an empty list included, warns below.
    if (raw == nullptr) return fallback;
    std::optional<std::vector<float>> numbers =
        raw->is_array() && !raw->empty() ? HudNumbers(raw, raw->size(), min, max) : std::nullopt;
    // Looks for a neighbour pair where the left is not smaller: 1, 2, 4 has none and is taken,
    // while 1, 2, 2 is refused for its equal pair.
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
    // Built at the first call and kept until the program ends, so later changes to the asset are
    // not picked up.
    static const BattleHudSettings instance = [] {
        std::optional<engine::SettingsReader> reader = engine::SettingsAssets::Default().Reader(kAssetName);
        return reader ? Read(*reader) : BattleHudSettings{};
    }();
    return instance;
}

BattleHudSettings BattleHudSettings::Read(engine::SettingsReader& reader) {
    BattleHudSettings settings;
    settings.gameSpeeds = HudRisingList(reader, "gameSpeeds", settings.gameSpeeds, 0.1f, 10.0f);

    {
        engine::SettingsReader left = reader.Object("percentPanel");
        PercentPanel& out = settings.percentPanel;
        out.values = HudRisingList(left, "values", out.values, 1.0f, 100.0f);
        out.startValue = left.Get<float>("startValue", out.startValue, 1.0f, 100.0f);
        // The start value must equal an entry exactly. With values 25, 50, 100 and a start value
        // of 30, the warning is given and 100 is used.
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
                    // Entries are laid over the defaults, so modes the asset does not name keep
                    // their icon. An empty name is stored too, and makes IconOf use the profile's
                    // icon.
                    out.icons[*mode] = sprite.get<std::string>();
                }
            }
        }
        bottom.ReportUnknownFields();
    }
    reader.ReportUnknownFields();
    return settings;
}

// Returns a reference either into these settings or to the caller's profileIcon, so that string
// must outlive the use of the result.
const std::string& BattleHudSettings::IconOf(NodeModeType mode, const std::string& profileIcon) const {
    auto found = modePanel.icons.find(mode);
    return found != modePanel.icons.end() && !found->second.empty() ? found->second : profileIcon;
}
