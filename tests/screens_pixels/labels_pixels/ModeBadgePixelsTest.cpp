#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/sdl/SdlRenderer.h"
#include "flow/CameraSettings.h"
#include "sdl/SdlFixture.h"
#include "simulation/NodeContentSettings.h"
#include "support/BattleFixture.h"
#include "ui/battle/BattleLookSettings.h"
#include "ui/battle/DefaultNodeModeVisualization.h"
#include "ui/battle/MapNodeVisualization.h"

namespace {

constexpr int kBadgeWindowWidth = 800;
constexpr int kBadgeWindowHeight = 450;

class ModeBadgePixelsTest : public sdltest::SdlFixture {
protected:
    // Draws a node of the player in this mode at the map's centre, at the default zoom, twice:
    // as it is, and with the same badge but no icon. Returns which pixels around the badge are
    // in the owner's font colour where the badge without its icon has another colour, so the
    // disc, its outline, the node's rim and the charge number under it all cancel out.
    std::vector<bool> IconPixels(NodeModeType type, int* count) {
        BattleFixture battle(1, BattleFixture::Drawings::BATTLE);
        const int node = battle.AddNode(1, 0.0f, 0.0f, 40);
        battle.StartBattle();
        battle.Node(node).SetNodeModeProfile(NodeContentSettings::Instance().GetNodeProfileByModeType(type));
        engine::Object* eye = battle.engine.CreateObject("Camera");
        eye->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->orthographicSize = static_cast<float>(CameraSettings::Load().defaultCameraDistance);
        camera->minimumLabelReferencePixels = BattleLookSettings::Instance().minimumLabelSize;
        auto owned = std::make_unique<engine::SdlRenderer>(*window_, engine::Folders::DataPath());
        engine::SdlRenderer* drawer = owned.get();
        drawer->SetCaptureEveryFrame(true);
        battle.engine.SetRenderer(std::move(owned));
        window_->PublishSize(battle.engine);

        auto* drawing = dynamic_cast<MapNodeVisualization*>(battle.Node(node).CachedNodeVisualization());
        EXPECT_NE(drawing, nullptr);
        auto* mode = drawing != nullptr
                         ? dynamic_cast<DefaultNodeModeVisualization*>(drawing->CurrentModeVisualization())
                         : nullptr;
        EXPECT_NE(mode, nullptr) << ToString(type);
        *count = 0;
        if (mode == nullptr) return {};
        EXPECT_TRUE(mode->BadgeShown()) << ToString(type);

        const BattleLookSettings& look = BattleLookSettings::Instance();
        const engine::Vector2 badge =
            camera->WorldToScreenPoint({look.modeIconOffsetX, look.modeIconOffsetY, 0.0f}, window_->Size());
        const auto capture = [&]() {
            drawer->Draw(battle.engine);
            std::vector<engine::Color> colours;
            for (int y = static_cast<int>(badge.y) - kHalfBox; y < static_cast<int>(badge.y) + kHalfBox; ++y) {
                for (int x = static_cast<int>(badge.x) - kHalfBox; x < static_cast<int>(badge.x) + kHalfBox; ++x) {
                    colours.push_back(drawer->CapturedPixel(x, y).value_or(engine::Color{}));
                }
            }
            return colours;
        };
        const std::vector<engine::Color> shown = capture();
        const float iconSize = mode->badge.iconSize;
        mode->badge.iconSize = 0.0f;
        const std::vector<engine::Color> bare = capture();
        mode->badge.iconSize = iconSize;

        const engine::Color font = battle.Parent(1).Settings().FontColor();
        std::vector<bool> pixels;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const bool icon = !sdltest::ColorNear(shown[i], bare[i], 0.1f) && sdltest::ColorNear(shown[i], font, 0.3f);
            pixels.push_back(icon);
            *count += icon ? 1 : 0;
        }
        return pixels;
    }

    static constexpr int kHalfBox = 14;
};

// At 800 x 450 and the default zoom, every mode a node can be bought into shows its icon on the
// node in a colour that stands out from the node (the owner's font colour, not the body's),
// large enough that no two modes look alike (both renderers: the software one draws thinner
// strokes, so two icons that share a middle stroke differ in a few pixels only).
TEST_F(ModeBadgePixelsTest, EveryModeShowsAnIconThatTellsItApart) {
    OpenWindow(kBadgeWindowWidth, kBadgeWindowHeight);
    const std::vector<NodeModeType> modes{
        NodeModeType::DEFEND,  NodeModeType::ATTACK,       NodeModeType::SLOWNING, NodeModeType::SPEED,
        NodeModeType::SUICIDE, NodeModeType::REPRODUCTION, NodeModeType::PARASITE, NodeModeType::SECOND_CHANCE};
    std::vector<std::vector<bool>> icons;
    for (const NodeModeType type : modes) {
        int count = 0;
        icons.push_back(IconPixels(type, &count));
        EXPECT_GE(count, 16) << ToString(type) << ": too little of the icon shows";
    }
    for (std::size_t a = 0; a < icons.size(); ++a) {
        for (std::size_t b = a + 1; b < icons.size(); ++b) {
            int differing = 0;
            for (std::size_t i = 0; i < icons[a].size(); ++i) differing += icons[a][i] != icons[b][i] ? 1 : 0;
            EXPECT_GE(differing, 6) << ToString(modes[a]) << " and " << ToString(modes[b]) << " look alike";
        }
    }
}

}  // namespace
