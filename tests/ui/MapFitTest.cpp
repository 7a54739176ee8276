/*
 * Projects each map node from world units to window pixels and compares it with the panel edges
 * read from the HUD layouts. Camera distance, panel layouts, ring radius and map files all feed
 * the result, so a change to one of them can fail the test for maps nobody touched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/UILayoutFiles.h"
#include "engine/widgets/RectTransform.h"
#include "flow/CameraSettings.h"
#include "gameroot/GameScenes.h"
#include "support/SourceTree.h"
#include "ui/battle/BattleLookSettings.h"

namespace {

namespace fs = std::filesystem;

// Every node of every official map, body included, is on screen at the default zoom of a
// 1280 x 720 window and outside the panels at the screen's edges, so a new battle shows the
// whole map without panning.
TEST(MapFitTest, EveryOfficialMapShowsWholeBetweenThePanelsAtTheDefaultZoom) {
    const CameraSettings camera = CameraSettings::Load();
    const BattleLookSettings& look = BattleLookSettings::Instance();
    UILayoutFiles hud;
    const UILayoutNode* column = hud.Layout("LeftVerticalPanel", {}).root.At("Column");
    const UILayoutNode* strip = hud.Layout("TopPanel", {}).root.At("Strip");
    const UILayoutNode* row = hud.Layout("BottomPanel", {}).root.At("Row");
    ASSERT_TRUE(column != nullptr && strip != nullptr && row != nullptr);
    const engine::Vector2 screen{1280.0f, 720.0f};
    const float toScreen = screen.y / engine::RectTransform::kReferenceSize.y;
    // The camera distance is half the visible height in world units: at a distance of 10, 720
    // pixels would cover 20 units, or 36 pixels each.
    const float pixelsPerUnit = screen.y / (2.0f * static_cast<float>(camera.defaultCameraDistance));

    const float left = (column->offset.x + column->size.x * 0.5f) * toScreen;
    const float top = (strip->offset.y + strip->size.y * 0.5f) * toScreen;
    ASSERT_EQ(row->anchorMin.x, 1.0f) << "the mode column sits at the right edge";
    // The offset runs from the right edge to the row's centre and is negative. An offset of -100
    // with a width of 80 puts the row's left side 140 reference pixels in.
    const float right = screen.x - (-row->offset.x + row->size.x * 0.5f) * toScreen;
    const float reach = look.selectionRingRadius * pixelsPerUnit;

    int maps = 0;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(test_support::SourceTreePath()) / "data" / "ScenarioLayouts")) {
        std::ifstream file(entry.path());
        const nlohmann::json layout = nlohmann::json::parse(file);
        ++maps;
        for (const nlohmann::json& node : layout.at("nodes")) {
            const float x = screen.x * 0.5f + node.at("x").get<float>() * pixelsPerUnit;
            // World y grows upwards and window y downwards, hence the minus sign.
            const float y = screen.y * 0.5f - (node.at("y").get<float>() - GameScenes::kGameCameraY) * pixelsPerUnit;
            const std::string where = entry.path().filename().string() + " " + node.at("id").get<std::string>();
            EXPECT_GE(x - reach, left) << where;
            EXPECT_LE(x + reach, right) << where;
            EXPECT_GE(y - reach, top) << where;
            EXPECT_LE(y + reach, screen.y) << where;
        }
    }
    // Catches an empty or incomplete folder, which would pass the loop unchecked; it has to change
    // when a map is added.
    EXPECT_EQ(maps, 12);
}

}  // namespace
