/*
 * Plays a full battle in the headless engine with nothing but pointer input, once by mouse and
 * once by touch, and follows the win into the next scenario. PointerPlayedGame boots the game
 * straight into a scenario and turns drags and taps into queued input. The test picks an order
 * each round, drags it, ticks the engine and watches two flags that game events set. After the win
 * it checks the dialog, its summary chart and the countdown on the next button, then taps that
 * button.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "common/ManagersContentSetup.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessInputBackend.h"
#include "flow/GameEventsManager.h"
#include "flow/GameManager.h"
#include "gameroot/GameScenes.h"
#include "scenarios/ScenariosContentSettings.h"
#include "scenarios/ScenariosManager.h"
#include "simulation/MapConnection.h"
#include "simulation/MapManager.h"
#include "simulation/MapNode.h"
#include "support/PointerOrders.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "ui/popups/BattleSummaryChart.h"
#include "ui/popups/PopUpManager.h"
#include "ui/popups/WinPopUpController.h"
#include "ui/popups/WinPopUpVIew.h"

namespace {

// The shipped game on folders of its own, started straight into one official scenario.
class PointerPlayedGame {
public:
    // The order matters: folders first, then the resets, then the start scenario, and the start-up
    // scene last, since loading it sets the game going with whatever is configured by then.
    explicit PointerPlayedGame(const std::string& folder) {
        environment_.Set("CORVANE_DATA_HOME", (scratch_ / "data").string());
        environment_.Set("CORVANE_CONFIG_HOME", (scratch_ / "config").string());
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
        GameScenes::SetStartScenario(folder);
        GameScenes::Register(engine);
        engine.GetScenes().LoadScene(GameScenes::kStartupSceneIndex);
    }
    // These settings are static, so they are cleared for the next run in the process; the mouse
    // and touch cases follow each other this way.
    ~PointerPlayedGame() {
        GameScenes::SetStartScenario({});
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
    }

    // Says nothing about which scenario is running, so the test compares the directory name itself
    // at the end.
    bool InBattle() const {
        const GameManager* game = GameManager::Instance();
        const ScenariosManager* scenarios = ScenariosManager::Instance();
        return game != nullptr && game->ActualSetScene() == SceneLabel::GAME && scenarios != nullptr &&
               scenarios->IsBattleRunning();
    }

    engine::HeadlessInputBackend& Input() {
        // A cast to a reference throws std::bad_cast if the engine runs on another backend, so no
        // null check is needed.
        return dynamic_cast<engine::HeadlessInputBackend&>(engine.GetInputBackend());
    }

    void DragBetween(const MapNode& from, const MapNode& to, bool touch) {
        ASSERT_TRUE(pointerorders::DragBetween(engine, from, to, touch)) << "the battle has a camera";
    }

    // A click or a tap in the middle of an interface widget (the headless screen is the
    // interface's reference size, so its reference rectangle is in window pixels).
    void TapWidget(const engine::Component& widget, bool touch) {
        const auto* rect = widget.GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const engine::Vector2 at = rect->ScreenRect().Center();
        using Kind = engine::PointerInput::Kind;
        // Press and release are queued with a tick between them, so they arrive in separate
        // frames, and the tick at the end lets the release be handled before returning. The mouse
        // is moved to the spot first, while a finger brings its position with each event.
        if (touch) {
            Input().QueueFinger(Kind::Down, kFingerId, at);
            engine.Tick();
            Input().QueueFinger(Kind::Up, kFingerId, at);
        } else {
            Input().QueueMouseMove(at);
            Input().QueueMouseButton(engine::PointerButton::Left, true, at);
            engine.Tick();
            Input().QueueMouseButton(engine::PointerButton::Left, false, at);
        }
        engine.Tick();
    }

    engine::Engine engine;

private:
    // Down and Up must carry the same id to count as one finger's touch.
    static constexpr std::int64_t kFingerId = 3;

    ScratchFolder scratch_;
    ScopedEnvironment environment_;
};

struct PlayedWith {
    const char* name;
    bool touch;
};

class PlayedBattleTest : public ::testing::TestWithParam<PlayedWith> {};

TEST_P(PlayedBattleTest, TheFirstScenarioIsWonThroughThePointerAloneAndTheNextOneFollows) {
    PointerPlayedGame game("Scenario01");
    for (int frame = 0; frame < 60 * 40 && !game.InBattle(); ++frame) game.engine.Tick();
    ASSERT_TRUE(game.InBattle()) << "the start scenario's battle begins after the start-up";

    bool won = false;
    GameEventsManager* events = GameEventsManager::Instance();
    ASSERT_NE(events, nullptr);
    // The handlers run while the engine is ticking, so the loops below test both flags after each
    // step and stop as soon as the battle is decided.
    events->OnPlayerWinScenario.Subscribe([&won](float) { won = true; });
    bool lost = false;
    events->OnPlayerLooseScenario.Subscribe([&lost] { lost = true; });

    int orders = 0;
    int packetsSeen = 0;
    // Up to ten minutes of battle, one order every second or so.
    for (int round = 0; round < 600 && !won && !lost; ++round) {
        // Fetched anew each round instead of being kept across the ticks, and the nodes are picked
        // from it afresh.
        const MapManager* map = MapManager::Instance();
        ASSERT_NE(map, nullptr);
        const MapNode* sender = nullptr;
        const MapNode* target = nullptr;
        if (pointerorders::PickOrder(*map, sender, target)) {
            const int before = sender->Values().ChargeValue();
            game.DragBetween(*sender, *target, GetParam().touch);
            // The battle can be decided during the drag itself; the sender's charge is then no
            // longer read.
            if (won || lost) break;
            // Only a drop in charge counts as an order sent: 20 before and 10 after adds one, 20
            // and 20 adds none.
            if (sender->Values().ChargeValue() < before) ++orders;
        }
        // 600 rounds of 50 frames make at most 30000 frames, besides those the drags use.
        for (int frame = 0; frame < 50 && !won && !lost; ++frame) {
            game.engine.Tick();
            if (const MapManager* now = MapManager::Instance()) {
                for (const auto& node : now->MapNodesCollection()) {
                    for (const MapConnection* connection : node->ConnectionsReference()) {
                        // A connection counts only when met through its first node, so one listed
                        // by both of its ends is not counted twice in a frame. The total is not a
                        // number of packets, as a connection holding charges for five frames adds
                        // five; the test only needs it to be above zero.
                        if (connection->FirstNodeReference() == node.get() && connection->HasCharges()) {
                            ++packetsSeen;
                        }
                    }
                }
            }
        }
    }
    EXPECT_FALSE(lost);
    EXPECT_TRUE(won) << "after " << orders << " orders sent";
    EXPECT_GT(orders, 3) << "the drags sent charge";
    EXPECT_GT(packetsSeen, 0);

    // The win dialog follows, with the battle's summary; its next button opens after five
    // seconds and leads into the second scenario.
    WinPopUpController* win = nullptr;
    for (int frame = 0; frame < 60 * 5 && win == nullptr; ++frame) {
        game.engine.Tick();
        if (PopUpManager* popUps = PopUpManager::Instance())
            win = dynamic_cast<WinPopUpController*>(popUps->CurrentPopUp());
    }
    ASSERT_NE(win, nullptr) << "the win dialog is shown";
    const auto* view = win->GetView<WinPopUpVIew>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->summaryChartArea, nullptr);
    for (int frame = 0; frame < 3; ++frame) game.engine.Tick();
    const auto* chart = view->summaryChartArea->GetComponent<BattleSummaryChart>();
    ASSERT_NE(chart, nullptr) << "the summary chart is attached";
    EXPECT_TRUE(chart->Timeline().HasEnded());
    EXPECT_GT(chart->Timeline().SampleCount(), 10U) << "sampled over the battle";
    ASSERT_NE(view->nextLvlButton, nullptr);
    EXPECT_FALSE(view->nextLvlButton->IsInteractable()) << "the next scenario waits for its countdown";
    // 360 frames outlast the five-second countdown, which takes 300 at 60 frames a second.
    for (int frame = 0; frame < 60 * 6; ++frame) game.engine.Tick();
    ASSERT_TRUE(view->nextLvlButton->IsInteractable());
    game.TapWidget(*view->nextLvlButton, GetParam().touch);
    // This wait relies on the won battle no longer counting as running. Otherwise it would end at
    // once, and the name check below would still find Scenario01.
    for (int frame = 0; frame < 60 * 40 && !game.InBattle(); ++frame) game.engine.Tick();
    ASSERT_TRUE(game.InBattle());
    EXPECT_EQ(ScenariosManager::Instance()->CurrentScenarioDirectoryName(), "Scenario02");
}

// The last argument names the two cases Mouse and Touch in the test output instead of numbering
// them; googletest requires such names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Pointers, PlayedBattleTest,
                         ::testing::Values(PlayedWith{"Mouse", false}, PlayedWith{"Touch", true}),
                         [](const ::testing::TestParamInfo<PlayedWith>& info) { return std::string(info.param.name); });

}  // namespace
