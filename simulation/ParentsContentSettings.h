#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {
class SettingsReader;
}

// The palette the parents are coloured from, and which entry the neutral parent and the player
// use. Read from the settings asset "ParentsContentSettings"; colours are written "#RRGGBB" or
// "#RRGGBBAA".
class ParentsContentSettings {
public:
    static constexpr std::string_view kAssetName = "ParentsContentSettings";
    static constexpr std::string_view NO_LABEL = "NONE";

    class ParentColorValue {
    public:
        ParentColorValue() = default;
        ParentColorValue(std::string label, const engine::Color& parent, const engine::Color& font,
                         const engine::Color& shields)
            : colorLabel(std::move(label)), parentColor(parent), fontColor(font), shieldsColor(shields) {}

        const std::string& ColorLabel() const { return colorLabel; }
        const engine::Color& ParentColor() const { return parentColor; }
        const engine::Color& FontColor() const { return fontColor; }
        const engine::Color& ShieldsColor() const { return shieldsColor; }

    private:
        std::string colorLabel;
        engine::Color parentColor = engine::Color::White();
        engine::Color fontColor = engine::Color::White();
        engine::Color shieldsColor{0.0f, 0.0f, 1.0f, 1.0f};
    };

    // The shipped settings, read once; an empty palette when the file is missing or broken.
    static const ParentsContentSettings& Instance();
    // Tolerant but loud: a bad entry or colour is reported (file and field) and skipped.
    static ParentsContentSettings Read(engine::SettingsReader& reader);

    const std::string& NeutralParentColorLabel() const { return neutralParentColorLabel; }
    const std::string& PlayerParentColorLabel() const { return playerParentColorLabel; }
    const std::vector<ParentColorValue>& ParentsColorsDefinitions() const { return parentsColorsDefinitions; }

    std::vector<std::string> GetAllColorsLabels() const;
    // The label of the first entry whose main colour equals target exactly; "NONE" otherwise.
    std::string GetColorLabelByColor(const engine::Color& target) const;
    const ParentColorValue* GetParentColorByLabel(std::string_view colorLabel) const;
    const ParentColorValue* GetNeutralParentColor() const;
    const ParentColorValue* GetPlayerParentColor() const;

    // "#RRGGBB" or "#RRGGBBAA"; none for anything else.
    static std::optional<engine::Color> ParseColor(std::string_view text);

private:
    std::string neutralParentColorLabel;
    std::string playerParentColorLabel;
    std::vector<ParentColorValue> parentsColorsDefinitions;
};
