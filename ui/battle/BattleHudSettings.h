#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/NodeModeType.h"

namespace engine {
class SettingsReader;
}

// The battle interface's choices, from the settings asset "BattleHudSettings": the game speeds,
// the send shares and the modes' icons. Where its parts sit and how they look is data/UI's
// (the HUD's layouts and the theme). A damaged field is reported and keeps the default
// written here.
struct BattleHudSettings {
    static constexpr std::string_view kAssetName = "BattleHudSettings";

    struct PercentPanel {
        std::vector<float> values{10.0f, 25.0f, 50.0f, 75.0f, 100.0f};
        float startValue = 100.0f;
    };
    struct ModePanel {
        // Mode to its icon sprite; a mode missing here shows the icon its profile names.
        std::map<NodeModeType, std::string> icons;
    };

    PercentPanel percentPanel;
    ModePanel modePanel;
    // The game speeds the top panel offers, slowest first.
    std::vector<float> gameSpeeds{1.0f, 2.0f, 3.0f};

    BattleHudSettings();

    // The shipped settings, read once; the defaults when the file is missing or broken.
    static const BattleHudSettings& Instance();
    static BattleHudSettings Read(engine::SettingsReader& reader);
    // The icon sprite of a mode: the one named here, else `profileIcon`.
    const std::string& IconOf(NodeModeType mode, const std::string& profileIcon) const;
};
