#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/widgets/RectTransform.h"
#include "flow/CameraSettings.h"
#include "gameroot/GameScenes.h"
#include "support/SourceTree.h"
#include "ui/battle/BattleHudSettings.h"
#include "ui/battle/BattleLookSettings.h"

namespace {

namespace fs = std::filesystem;

// Every node of every official map, body included, is on screen at the default zoom of a
// 1280 x 720 window and outside the panels at the screen's edges, so a new battle shows the
// whole map without panning.
TEST(MapFitTest, EveryOfficialMapShowsWholeBetweenThePanelsAtTheDefaultZoom) {
    const CameraSettings camera = CameraSettings::Load();
    const BattleLookSettings& look = BattleLookSettings::Instance();
    const BattleHudSettings& hud = BattleHudSettings::Instance();
    const engine::Vector2 screen{1280.0f, 720.0f};
    const float toScreen = screen.y / engine::RectTransform::kReferenceSize.y;
    const float pixelsPerUnit = screen.y / (2.0f * static_cast<float>(camera.defaultCameraDistance));

    const float left = (hud.percentPanel.margin + hud.percentPanel.width) * toScreen;
    const float top = (hud.topPanel.margin + hud.topPanel.size.y) * toScreen;
    ASSERT_TRUE(hud.modePanel.vertical) << "the mode column sits at the right edge";
    const float right = screen.x - (3.0f * hud.modePanel.margin + hud.modePanel.elementSize.x) * toScreen;
    const float reach = look.selectionRingRadius * pixelsPerUnit;

    int maps = 0;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(test_support::SourceTreePath()) / "data" / "ScenarioLayouts")) {
        std::ifstream file(entry.path());
        const nlohmann::json layout = nlohmann::json::parse(file);
        ++maps;
        for (const nlohmann::json& node : layout.at("nodes")) {
            const float x = screen.x * 0.5f + node.at("x").get<float>() * pixelsPerUnit;
            const float y = screen.y * 0.5f - (node.at("y").get<float>() - GameScenes::kGameCameraY) * pixelsPerUnit;
            const std::string where = entry.path().filename().string() + " " + node.at("id").get<std::string>();
            EXPECT_GE(x - reach, left) << where;
            EXPECT_LE(x + reach, right) << where;
            EXPECT_GE(y - reach, top) << where;
            EXPECT_LE(y + reach, screen.y) << where;
        }
    }
    EXPECT_EQ(maps, 12);
}

}  // namespace
