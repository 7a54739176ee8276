#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/NodeModeType.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
class SettingsReader;
}

// Sizes, colours and choices of the battle's interface, from the settings asset
// "BattleHudSettings". Sizes are reference pixels of the 1920x1080 canvas. A damaged field is
// reported and keeps the default written here.
struct BattleHudSettings {
    static constexpr std::string_view kAssetName = "BattleHudSettings";

    struct TopPanel {
        engine::Vector2 size{760.0f, 104.0f};
        float margin = 16.0f;
        float clockFontSize = 60.0f;
        float clockWidth = 320.0f;
        engine::Vector2 speedButtonSize{84.0f, 64.0f};
        float speedButtonSpacing = 10.0f;
        float speedFontSize = 30.0f;
        engine::Vector2 menuButtonSize{96.0f, 96.0f};
        float menuFontSize = 40.0f;
    };
    struct PercentPanel {
        float width = 132.0f;
        float toggleHeight = 88.0f;
        float spacing = 12.0f;
        float margin = 24.0f;
        float fontSize = 32.0f;
        std::vector<float> values{10.0f, 25.0f, 50.0f, 75.0f, 100.0f};
        float startValue = 100.0f;
    };
    struct ModePanel {
        // A column at the right edge instead of a row at the bottom, so the map keeps its height.
        bool vertical = false;
        engine::Vector2 elementSize{116.0f, 150.0f};
        float iconSize = 88.0f;
        float spacing = 14.0f;
        float margin = 20.0f;
        float priceFontSize = 30.0f;
        float emptyInfoFontSize = 30.0f;
        engine::Color noAvaibleStatusIconColor = engine::Color::White();
        engine::Color noAvaibleStatusPriceColor = engine::Color::Red();
        engine::Color currentUpgradeStatusIconColor = engine::Color::Yellow();
        // Mode to its icon sprite; a mode missing here shows the icon its profile names.
        std::map<NodeModeType, std::string> icons;
        // The box beside the panel that tells a mode's name, price and effect.
        float infoWidth = 620.0f;
        float infoGap = 16.0f;
        float infoPadding = 20.0f;
        float infoNameFontSize = 34.0f;
        float infoFontSize = 27.0f;
        // A line of the effect breaks at a space once it holds this many letters.
        int infoLineLetters = 38;
        engine::Color infoColor{0.05f, 0.07f, 0.13f, 0.94f};
    };
    struct DragLine {
        float width = 0.12f;
        engine::Color color{1.0f, 1.0f, 1.0f, 0.8f};
    };

    engine::Color panelColor{0.04f, 0.06f, 0.11f, 0.72f};
    engine::Color buttonColor{0.16f, 0.2f, 0.3f, 0.9f};
    engine::Color selectedButtonColor{0.36f, 0.55f, 0.85f, 0.95f};
    engine::Color textColor = engine::Color::White();
    engine::Color dimTextColor{0.7f, 0.74f, 0.8f, 1.0f};
    TopPanel topPanel;
    PercentPanel percentPanel;
    ModePanel modePanel;
    DragLine dragLine;
    // The game speeds the top panel offers, slowest first.
    std::vector<float> gameSpeeds{1.0f, 2.0f, 3.0f};

    BattleHudSettings();

    // The shipped settings, read once; the defaults when the file is missing or broken.
    static const BattleHudSettings& Instance();
    static BattleHudSettings Read(engine::SettingsReader& reader);
    // The icon sprite of a mode: the one named here, else `profileIcon`.
    const std::string& IconOf(NodeModeType mode, const std::string& profileIcon) const;
};
