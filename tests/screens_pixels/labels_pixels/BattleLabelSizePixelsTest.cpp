/*
 * Lets a battle run without a renderer until both sides are at work, then draws it and checks the
 * size of every label the painter logs. The pointer is first placed on a mode's button so that the
 * information text is drawn too. Frames are then ticked and drawn until one has packets on the
 * connections, and that frame's log is the one examined. The required size grows with the window's
 * interface scale. Because the managers and start scenario are global, they are reset before and
 * after the battle.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/AIManager.h"
#include "common/ManagersContentSetup.h"
#include "engine/headless/HeadlessInputBackend.h"
#include "engine/sdl/SdlPainter.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/widgets/RectTransform.h"
#include "flow/GameManager.h"
#include "gameroot/GameScenes.h"
#include "scenarios/ScenariosContentSettings.h"
#include "scenarios/ScenariosManager.h"
#include "sdl/SdlFixture.h"
#include "simulation/MapManager.h"
#include "support/TestOutput.h"
#include "ui/battle/BottomPanelView.h"
#include "ui/battle/UpgradeUIElement.h"

namespace {

struct LabelWindow {
    const char* name;
    int width;
    int height;
};

void PrintTo(const LabelWindow& window, std::ostream* out) { *out << window.name; }

// The smallest text a player must be able to read: 10 window pixels at 800 x 450, the same
// share of the screen at every other size.
constexpr float kSmallestTextAt800x450 = 10.0f;

class BattleLabelSizePixelsTest : public sdltest::SdlFixture, public ::testing::WithParamInterface<LabelWindow> {
protected:
    // The engine goes before the global state it was started with. Clearing the start scenario and
    // the two singletons keeps this battle from leaking into the next test.
    void TearDown() override {
        game_.reset();
        GameScenes::SetStartScenario({});
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
    }

    std::unique_ptr<engine::Engine> game_;
};

// A shipped battle at the default zoom, the sides at work so that packets fly: every label of
// the frame, the map's (charges, shields, packets) and the HUD's, is drawn at least as tall
// as the smallest readable text, and so is the text the game's font makes of it.
TEST_P(BattleLabelSizePixelsTest, EveryLabelOfABattleIsReadable) {
    const LabelWindow window = GetParam();
    OpenWindow(window.width, window.height);
    // Data and configuration are pointed at the scratch folder before the engine is created and
    // the scene loaded.
    environment_.Set("CORVANE_DATA_HOME", (scratch_ / "data").string());
    environment_.Set("CORVANE_CONFIG_HOME", (scratch_ / "config").string());
    ManagersContentSetup::ResetInstance();
    ScenariosContentSettings::ResetInstance();
    // The scenario must be chosen before the startup scene is loaded below.
    GameScenes::SetStartScenario("Scenario12");
    game_ = std::make_unique<engine::Engine>();
    GameScenes::Register(*game_);
    window_->PublishSize(*game_);
    game_->GetScenes().LoadScene(GameScenes::kStartupSceneIndex);
    AIManager* ai = AIManager::Instance();
    ASSERT_NE(ai, nullptr);
    // With the player's side also run by the AI, the battle moves on without any input.
    ai->SetPlayerControlledByAI(true);
    // Both managers are checked for null because this is polled while the scenes are still
    // loading.
    const auto inBattle = [] {
        const GameManager* manager = GameManager::Instance();
        const ScenariosManager* scenarios = ScenariosManager::Instance();
        return manager != nullptr && manager->ActualSetScene() == SceneLabel::GAME && scenarios != nullptr &&
               scenarios->IsBattleRunning();
    };
    // Waits at most 2400 ticks; the assertion after it tells a started battle from a used-up
    // limit.
    for (int frame = 0; frame < 60 * 40 && !inBattle(); ++frame) game_->Tick();
    ASSERT_TRUE(inBattle());
    for (int frame = 0; frame < 60 * 8; ++frame) game_->Tick();
    // Checked again, since the battle could have ended during the 480 ticks.
    ASSERT_TRUE(inBattle());

    // The renderer is attached only now, so the ticks above are not drawn by it. The engine owns
    // it from SetRenderer on, and drawer merely points to it.
    auto owned = std::make_unique<engine::SdlRenderer>(*window_, engine::Folders::DataPath());
    engine::SdlRenderer* drawer = owned.get();
    drawer->SetCaptureEveryFrame(true);
    game_->SetRenderer(std::move(owned));
    window_->PublishSize(*game_);
    // The pointer rests on a mode's button, so its information is among the labels.
    const BottomPanelView* modes = game_->FindObjectOfType<BottomPanelView>();
    ASSERT_NE(modes, nullptr);
    ASSERT_FALSE(modes->SpawnedUpgrades().empty());
    const engine::UIRect button = modes->SpawnedUpgrades().back()->GetComponent<engine::RectTransform>()->ScreenRect();
    // The smaller ratio makes the whole reference area fit the window, whichever side is the
    // tighter one.
    const float uiScale = std::min(static_cast<float>(window.width) / engine::RectTransform::kReferenceSize.x,
                                   static_cast<float>(window.height) / engine::RectTransform::kReferenceSize.y);
    auto* pointer = dynamic_cast<engine::HeadlessInputBackend*>(&game_->GetInputBackend());
    ASSERT_NE(pointer, nullptr);
    const float windowWidth = static_cast<float>(window.width);
    const float windowHeight = static_cast<float>(window.height);
    // The interface is centred, so half of the unused space is added on each axis. With a 16:9
    // reference, the 2400 x 1080 window holds an interface 1920 wide, which starts at (2400 -
    // 1920) / 2 = 240 pixels from the left and 0 from the top.
    pointer->QueueMouseMove(
        {(windowWidth - engine::RectTransform::kReferenceSize.x * uiScale) * 0.5f + button.Center().x * uiScale,
         (windowHeight - engine::RectTransform::kReferenceSize.y * uiScale) * 0.5f + button.Center().y * uiScale});
    for (int frame = 0; frame < 40; ++frame) game_->Tick();
    ASSERT_NE(modes->InfoElement(), nullptr) << "the mode's information shows";

    std::vector<engine::SdlPainter::DrawnLabel> labels;
    int packets = 0;
    // A few frames, until one has packets in flight.
    for (int frame = 0; frame < 120 && packets == 0; ++frame) {
        game_->Tick();
        // Emptied on each pass, so the log ends up holding the labels of the last drawn frame
        // alone.
        labels.clear();
        drawer->Painter().SetLabelLog(&labels);
        drawer->Draw(*game_);
        // The painter holds a pointer to a local vector, so the log is taken away again right
        // after the draw.
        drawer->Painter().SetLabelLog(nullptr);
        packets = 0;
        // No tick lies between the draw and this count, so the packets counted are those of the
        // logged frame.
        for (const auto& connection : MapManager::Instance()->MapConnectionsCollection()) {
            packets += static_cast<int>(connection->ChargesCollection().size());
        }
    }
    ASSERT_GT(packets, 0) << "no packet flew";
    const std::filesystem::path folder = test_support::TestOutputFolder("labels_pixels");
    EXPECT_TRUE(drawer->SaveCapture(folder / (std::string("Battle_") + window.name + ".png")));
    const MapManager* map = MapManager::Instance();
    // Strictly more than nodes and packets together: with 12 nodes and 3 packets, at least 16
    // labels are needed.
    ASSERT_GT(labels.size(), map->MapNodesCollection().Size() + static_cast<std::size_t>(packets))
        << "the charges, the packets and the HUD are labelled";

    // Scales the 10 pixels by this window's scale over that of an 800 wide one. With a 16:9
    // reference, 2400 x 1080 gives 1080 / 450 = 2.4 and so 24 pixels.
    const float smallest = kSmallestTextAt800x450 * uiScale / (800.0f / engine::RectTransform::kReferenceSize.x);
    for (const engine::SdlPainter::DrawnLabel& label : labels) {
        SCOPED_TRACE("\"" + label.text + "\" at " + std::to_string(static_cast<int>(label.anchor.x)) + "," +
                     std::to_string(static_cast<int>(label.anchor.y)));
        EXPECT_GE(static_cast<float>(label.pixels), std::floor(smallest)) << "font size in window pixels";
        // The font size alone does not tell how tall the glyphs come out, so the text is measured
        // as well.
        const engine::SdlTextCache::Label drawn = drawer->Texts().Get(label.text, label.pixels);
        EXPECT_GE(static_cast<float>(drawn.height), std::floor(smallest)) << "the drawn text's height";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, BattleLabelSizePixelsTest,
                         ::testing::Values(LabelWindow{"Small800x450", 800, 450},
                                           LabelWindow{"Wide2400x1080", 2400, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
