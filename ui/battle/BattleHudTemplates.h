#pragma once

#include <memory>
#include <string_view>

namespace engine {
class Templates;
}
struct BattleHudSettings;
class UILayoutFiles;

// The battle's interface as templates: the HUD canvas with its three panels (top strip with
// clock, speed and menu; send percentage at the left; modes at the bottom), the mode element,
// the drag-to-send controller and its line. Places, sizes and colours come from the layouts and
// the theme of data/UI; the speeds, the send shares and the mode icons from BattleHudSettings.
class BattleHudTemplates {
public:
    static constexpr std::string_view kBattleHud = "BattleHud";
    static constexpr std::string_view kTopPanel = "TopPanel";
    static constexpr std::string_view kLeftVerticalPanel = "LeftVerticalPanel";
    static constexpr std::string_view kBottomPanel = "BottomPanel";
    static constexpr std::string_view kUpgradeElement = "UpgradeUIElement";
    static constexpr std::string_view kGameUIInput = "GameUIInput";
    static constexpr std::string_view kSelectionLine = "SelectionLine";

    BattleHudTemplates() = delete;

    // With the shipped settings.
    static void Register(engine::Templates& templates);
    // With the given settings, which must outlive the templates.
    static void Register(engine::Templates& templates, const BattleHudSettings& settings);
    static void Register(engine::Templates& templates, const BattleHudSettings& settings,
                         std::shared_ptr<UILayoutFiles> files);
};
