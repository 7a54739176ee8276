/*
 * Loads the palette of parent colours from a settings asset and answers lookups by label or by
 * colour. Instance reads it once through Read, which warns about bad data and carries on with what
 * is usable. The neutral and player colours are held as labels and resolved against the palette at
 * each request, so those lookups can come back null.
 */
#include "simulation/ParentsContentSettings.h"

#include <cstdint>

#include <fmt/format.h>

#include "engine/files/SettingsAssets.h"
#include "engine/files/SettingsReader.h"

// The static local is filled on the first call, and the language makes that initialisation
// thread-safe. Later changes to the asset are not picked up; without a reader the instance is a
// default-constructed object.
const ParentsContentSettings& ParentsContentSettings::Instance() {
    static const ParentsContentSettings instance = [] {
        std::optional<engine::SettingsReader> reader = engine::SettingsAssets::Default().Reader(kAssetName);
        return reader ? Read(*reader) : ParentsContentSettings{};
    }();
    return instance;
}

// Bad input costs as little as possible: an unreadable colour falls back to its default, an entry
// that is no object or has no label is dropped, and a palette that is no list leaves the remaining
// settings in use.
ParentsContentSettings ParentsContentSettings::Read(engine::SettingsReader& reader) {
    ParentsContentSettings settings;
    settings.neutralParentColorLabel = reader.Get<std::string>("neutralParentColorLabel", "");
    settings.playerParentColorLabel = reader.Get<std::string>("playerParentColorLabel", "");
    const nlohmann::json* palette = reader.Raw("parentsColorsDefinitions");
    if (palette == nullptr || !palette->is_array()) {
        engine::SettingsReader::Warn(reader.Source(), "field \"parentsColorsDefinitions\" should be a list of colours");
    } else {
        for (std::size_t i = 0; i < palette->size(); ++i) {
            const std::string where = fmt::format("parentsColorsDefinitions[{}]", i);
            const nlohmann::json& entryJson = (*palette)[i];
            if (!entryJson.is_object()) {
                engine::SettingsReader::Warn(reader.Source(), fmt::format("field \"{}\" should be an object", where));
                continue;
            }
            // The entry's index becomes part of its source name, so warnings raised through this
            // reader point to the palette entry concerned.
            engine::SettingsReader entry(entryJson, reader.Source() + " " + where);
            const std::string label = entry.Get<std::string>("colorLabel", "");
            // Empty text, which is also the default asked of Get, takes the fallback without a
            // warning from here; only text that is present but cannot be parsed is reported.
            auto colorOf = [&](const char* field, engine::Color fallback) {
                const std::string text = entry.Get<std::string>(field, "");
                if (text.empty()) return fallback;
                std::optional<engine::Color> color = ParseColor(text);
                if (!color) {
                    engine::SettingsReader::Warn(
                        entry.Source(), fmt::format("field \"{}\" is \"{}\", not a colour \"#RRGGBB\"", field, text));
                    return fallback;
                }
                return *color;
            };
            ParentColorValue defaults;
            ParentColorValue value(label, colorOf("parentColor", defaults.ParentColor()),
                                   colorOf("fontColor", defaults.FontColor()),
                                   colorOf("shieldsColor", defaults.ShieldsColor()));
            // Runs before the label check, so an entry about to be dropped still has its unknown
            // fields reported.
            entry.ReportUnknownFields();
            if (label.empty()) {
                engine::SettingsReader::Warn(reader.Source(), fmt::format("field \"{}.colorLabel\" is missing", where));
                continue;
            }
            settings.parentsColorsDefinitions.push_back(std::move(value));
        }
    }
    reader.ReportUnknownFields();
    // Has to follow the palette loop, because the lookup searches the finished list. A label
    // without an entry is only warned about and stays set.
    for (const std::string* label : {&settings.neutralParentColorLabel, &settings.playerParentColorLabel}) {
        if (settings.GetParentColorByLabel(*label) == nullptr) {
            engine::SettingsReader::Warn(reader.Source(),
                                         fmt::format("the palette has no entry labelled \"{}\"", *label));
        }
    }
    return settings;
}

std::vector<std::string> ParentsContentSettings::GetAllColorsLabels() const {
    std::vector<std::string> labels;
    labels.reserve(parentsColorsDefinitions.size());
    for (const ParentColorValue& value : parentsColorsDefinitions) labels.push_back(value.ColorLabel());
    return labels;
}

// Compares the parent colour alone, not the font or shield colours. If several entries share it,
// the first in palette order gives the label; without a match the result is NO_LABEL.
std::string ParentsContentSettings::GetColorLabelByColor(const engine::Color& target) const {
    for (const ParentColorValue& value : parentsColorsDefinitions) {
        if (value.ParentColor() == target) return value.ColorLabel();
    }
    return std::string(NO_LABEL);
}

// The first entry wins when labels repeat. The pointer leads into the palette's own vector, so it
// is valid only while this object lives and the list is unchanged; callers must handle null.
const ParentsContentSettings::ParentColorValue* ParentsContentSettings::GetParentColorByLabel(
    std::string_view colorLabel) const {
    for (const ParentColorValue& value : parentsColorsDefinitions) {
        if (value.ColorLabel() == colorLabel) return &value;
    }
    return nullptr;
}

const ParentsContentSettings::ParentColorValue* ParentsContentSettings::GetNeutralParentColor() const {
    return GetParentColorByLabel(neutralParentColorLabel);
}

const ParentsContentSettings::ParentColorValue* ParentsContentSettings::GetPlayerParentColor() const {
    return GetParentColorByLabel(playerParentColorLabel);
}

// Accepts a hash sign followed by six or eight hexadecimal digits in either case. With six, the
// alpha keeps its initial 1. For example, "#FF8000" gives 1, 128/255 (about 0.502), 0 and 1.
std::optional<engine::Color> ParentsContentSettings::ParseColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    float components[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // The offset i takes 0, 2 and 4, and also 6 for the long form: i + 1 steps over the hash sign
    // to the pair, and i / 2 is the component's index.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        int byte = 0;
        for (char c : text.substr(i + 1, 2)) {
            int digit = -1;
            if (c >= '0' && c <= '9') digit = c - '0';
            if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            if (digit < 0) return std::nullopt;
            // The first digit of a pair weighs sixteen: "80" becomes 8, then 8 * 16 + 0 = 128.
            byte = byte * 16 + digit;
        }
        // Dividing by 255 maps a byte to 0..1, the range that ParentSettings::ColorFromJson
        // accepts when a colour is loaded from a save.
        components[i / 2] = static_cast<float>(byte) / 255.0f;
    }
    return engine::Color{components[0], components[1], components[2], components[3]};
}
