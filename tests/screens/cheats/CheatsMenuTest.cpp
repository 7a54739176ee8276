/*
 * Runs the shipped game and drives its cheats, the menu through queued keys, clicks, taps and text
 * and the GameCheats functions through direct calls. Open() decides whether the run has cheats and
 * brings it to the main menu or into a battle, and it comes first because the other helpers use
 * `run`. TearDown ends the run and turns the cheats off again, as that switch is shared by the
 * tests of the process. Results are read where a player or the game would meet them: wallet, map,
 * clock, pop-ups, log and saved files.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/RewardType.h"
#include "devtools/GameCheats.h"
#include "devtools/KAPCheatsBuild.h"
#include "devtools/KAPCheatsManager.h"
#include "engine/core/Debug.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "flow/GameEventsManager.h"
#include "flow/SelectingManager.h"
#include "flow/TimeManager.h"
#include "progression/PlayerManager.h"
#include "scenarios/ScenarioFilePath.h"
#include "scenarios/ScenariosContentSettings.h"
#include "screens/menupopups/MenuGameRun.h"
#include "simulation/MapConnection.h"
#include "simulation/MapManager.h"
#include "simulation/MapNode.h"
#include "ui/cheats/CheatCategoryPanelElement.h"
#include "ui/cheats/CheatElementController.h"
#include "ui/cheats/CheatsMenuView.h"
#include "ui/cheats/ParameterInputField.h"
#include "ui/editor/ConnectionValuesExtendElement.h"
#include "ui/editor/EditorElementTemplates.h"
#include "ui/framework/ButtonBase.h"
#include "ui/popups/LosePopUpController.h"
#include "ui/popups/WinPopUpController.h"
#include "ui/tutorial/TutorialPopUpController.h"

namespace {

using menutest::MenuGameRun;
using menutest::RectOf;

// The shipped game in a run that has the cheats (as a debug build or --cheats has them), or not.
class CheatsMenuTest : public ::testing::Test {
protected:
    void Open(bool cheats, const std::string& scenario = {}) {
        // Set before the game is made and started, because a run without cheats has no
        // KAPCheatsManager at all.
        KAPCheatsBuild::SetEnabledForThisRun(cheats);
        run = std::make_unique<MenuGameRun>(scenario);
        run->Start();
        // An empty name means the main menu, otherwise the run has to reach a battle. An ASSERT
        // leaves only this function, so callers wrap Open in ASSERT_NO_FATAL_FAILURE to stop as
        // well.
        ASSERT_TRUE(run->RunUntil([&scenario] {
            return scenario.empty() ? MenuGameRun::Scene() == SceneLabel::MAIN_MENU : MenuGameRun::InBattle();
        }));
        run->Frames(30);
    }
    void TearDown() override {
        // The run goes first, so the switch does not change under a living game.
        run.reset();
        KAPCheatsBuild::SetEnabledForThisRun(false);
    }

    // Looked up on each call, since the menu is there only while it is open; null means closed.
    CheatsMenuView* Menu() const { return run->engine.FindObjectOfType<CheatsMenuView>(); }
    CheatCategoryPanelElement* Panel(const std::string& name) const {
        // The menu must be open, as Menu() is used without a check. An unknown name gives null.
        for (CheatCategoryPanelElement* panel : Menu()->Panels()) {
            if (panel->Category()->categoryName == name) return panel;
        }
        return nullptr;
    }
    CheatElementController* Element(const std::string& category, const std::string& cheat) const {
        CheatCategoryPanelElement* panel = Panel(category);
        if (panel == nullptr) return nullptr;
        for (CheatElementController* element : panel->elements) {
            if (element->Cheat()->cheatName == cheat) return element;
        }
        return nullptr;
    }
    void OpenMenu() {
        // F2 toggles, so this is only for a closed menu; called on an open one it would close it
        // and fail.
        run->Key(engine::KeyCode::F2);
        run->Frames(2);
        ASSERT_NE(Menu(), nullptr);
    }
    void Tap(const engine::Vector2& at) {
        run->input->QueueFinger(engine::PointerInput::Kind::Down, 7, at);
        run->input->QueueFinger(engine::PointerInput::Kind::Up, 7, at);
        run->Frames(1);
    }
    void Type(ParameterInputField& field, const std::string& text) {
        // Text goes to the focused field, so the click has to come first.
        run->Click(RectOf(field.inputField));
        run->input->QueueText(text);
        run->Frames(1);
    }
    PlayerData::PlayerWallet& Wallet() const { return PlayerManager::Instance()->Wallet(); }

    std::unique_ptr<MenuGameRun> run;
};

TEST_F(CheatsMenuTest, APlainReleaseRunHasNoCheatsAndACheatsRunHasThem) {
    ASSERT_NO_FATAL_FAILURE(Open(false));
    EXPECT_EQ(KAPCheatsManager::Instance(), nullptr);
    run->Key(engine::KeyCode::F2);
    run->Frames(2);
    EXPECT_EQ(Menu(), nullptr);
    // Ended by hand: Open builds the new game before the assignment would destroy the old one, and
    // two games would then live at once.
    run.reset();
    ASSERT_NO_FATAL_FAILURE(Open(true));
    ASSERT_NE(KAPCheatsManager::Instance(), nullptr);
    EXPECT_EQ(KAPCheatsManager::Instance()->TriggerKey(), engine::KeyCode::F2);
}

TEST_F(CheatsMenuTest, F2OpensTheMenuWithOtherOpenAndTheRestClosedAndF2ClosesIt) {
    ASSERT_NO_FATAL_FAILURE(Open(true));
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    std::vector<std::string> names;
    for (CheatCategoryPanelElement* panel : Menu()->Panels()) {
        names.push_back(panel->Category()->categoryName);
        EXPECT_EQ(panel->IsOpen(), panel->Category()->categoryName == "Other") << names.back();
        for (CheatElementController* element : panel->elements) {
            EXPECT_EQ(element->GetObject().ActiveSelf(), panel->IsOpen()) << element->Cheat()->cheatName;
        }
    }
    // The order counts too: Other stands first, and it is the one panel that starts open.
    EXPECT_EQ(names, (std::vector<std::string>{"Other", "WALLET", "NODES", "MENU", "EDITOR"}));
    // A tap on a closed header opens its list.
    CheatCategoryPanelElement* wallet = Panel("WALLET");
    run->Click(RectOf(wallet));
    EXPECT_TRUE(wallet->IsOpen());
    EXPECT_TRUE(Element("WALLET", "Add K Points Cheat")->GetObject().ActiveSelf());
    run->Key(engine::KeyCode::F2);
    run->Frames(2);
    EXPECT_EQ(Menu(), nullptr);
    // Its own button closes it too.
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    run->Click(RectOf(Menu()->closeButton));
    run->Frames(1);
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_EQ(KAPCheatsManager::Instance()->CurrentCheatGUI(), nullptr);
}

TEST_F(CheatsMenuTest, AFingersDoubleTapOpensTheMenuAndAMouseDoubleClickDoesNot) {
    ASSERT_NO_FATAL_FAILURE(Open(true));
    const engine::Vector2 corner{12.0f, 1068.0f};
    // The mouse clicks come first and on the same spot, so the finger is the only difference
    // between the two halves.
    run->input->QueueClick(corner);
    run->input->QueueClick(corner);
    run->Frames(2);
    EXPECT_EQ(Menu(), nullptr);
    Tap(corner);
    Tap(corner);
    run->Frames(1);
    EXPECT_NE(Menu(), nullptr);
    // Taps far apart do nothing: the menu stays open.
    run->Frames(30);
    Tap(corner);
    run->Frames(30);
    Tap(corner);
    run->Frames(1);
    EXPECT_NE(Menu(), nullptr);
}

TEST_F(CheatsMenuTest, TypedValuesReachTheCheatThroughItsUseButton) {
    ASSERT_NO_FATAL_FAILURE(Open(true));
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    // WALLET starts closed, so its cheats can be clicked only after its header has been.
    run->Click(RectOf(Panel("WALLET")));
    CheatElementController* kPoints = Element("WALLET", "Add K Points Cheat");
    ASSERT_NE(kPoints, nullptr);
    ASSERT_EQ(kPoints->Fields().size(), 1u);
    // The label stands in for fields: hidden for a cheat with one, shown for a cheat with none, as
    // the upgrade point below.
    EXPECT_FALSE(kPoints->noParametersLabel->GetObject().ActiveSelf());
    const int before = Wallet().KPointsAmmount();
    Type(*kPoints->Fields()[0], "250");
    EXPECT_EQ(kPoints->Fields()[0]->GetValue(), CheatValue(250));
    run->Click(RectOf(kPoints->useButton));
    EXPECT_EQ(Wallet().KPointsAmmount(), before + 250);
    CheatElementController* upgrade = Element("WALLET", "Add One Upgrade Point Cheat");
    EXPECT_TRUE(upgrade->noParametersLabel->GetObject().ActiveSelf());
    const int points = Wallet().UpgradePointsAmmount();
    run->Click(RectOf(upgrade->useButton));
    EXPECT_EQ(Wallet().UpgradePointsAmmount(), points + 1);
}

TEST_F(CheatsMenuTest, UnlockingEveryScenarioKeepsThePlayersRecords) {
    ASSERT_NO_FATAL_FAILURE(Open(true));
    const std::vector<ScenarioInfo>& catalogue = ScenariosContentSettings::Instance().ScenariosCollection();
    ASSERT_GE(catalogue.size(), 3u);
    const int finished = catalogue[1].ScenarioId();
    // A time and a reward unlike those the cheat gives, 0 and one star, so an overwritten record
    // would show.
    Wallet().AddFinishedLvl(finished, 64000.0f, RewardType::TWO_STARS);
    GameCheats::CheatUnlockAllLvls();
    for (const ScenarioInfo& info : catalogue) {
        const PlayerData::PlayerLvlInfo* record = Wallet().GetFinishedLvl(info.ScenarioId());
        ASSERT_NE(record, nullptr) << info.ScenarioDirectoryName();
        if (info.ScenarioId() == finished) {
            EXPECT_FLOAT_EQ(record->BestTimeMs(), 64000.0f);
            EXPECT_EQ(record->RewardStars(), RewardType::TWO_STARS);
        } else {
            EXPECT_FLOAT_EQ(record->BestTimeMs(), 0.0f);
            EXPECT_EQ(record->RewardStars(), RewardType::ONE_STAR);
        }
    }
}

TEST_F(CheatsMenuTest, UnlockingEveryScenarioIsRefusedOutsideACheatsBuild) {
    ASSERT_NO_FATAL_FAILURE(Open(false));
    engine::LogCapture capture;
    GameCheats::CheatUnlockAllLvls();
    // Passes for a missing list as well as for an empty one.
    EXPECT_FALSE(Wallet().FinishedLvls().has_value() && !Wallet().FinishedLvls()->empty());
    EXPECT_TRUE(capture.Contains("not a cheats build"));
}

std::string CheatsFileText(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty text, so a test comparing two readings has to
    // know that the file exists.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(CheatsMenuTest, RewritingScenariosTouchesOnlyThePlayersOwn) {
    ASSERT_NO_FATAL_FAILURE(Open(true));
    const std::filesystem::path official =
        std::filesystem::path(ScenarioFilePath::GetScenariosRootPath()) / "Scenario01";
    const std::filesystem::path officialMap = official / "MapManagerSave.corVane";
    ASSERT_TRUE(std::filesystem::exists(officialMap));
    const std::string officialBefore = CheatsFileText(officialMap);
    {
        engine::LogCapture capture;
        // With no player scenarios there is nothing to rewrite, and the official ones must not be
        // taken instead. The comparison further down covers this call too.
        GameCheats::CheatFixAllScenarios();
        EXPECT_TRUE(capture.Contains("There are no player scenarios"));
    }
    const std::filesystem::path mine = std::filesystem::path(GameCheats::UserScenariosPath()) / "Mine";
    std::filesystem::create_directories(mine.parent_path());
    std::filesystem::copy(official, mine, std::filesystem::copy_options::recursive);
    GameCheats::CheatFixAllScenarios();
    EXPECT_EQ(CheatsFileText(officialMap), officialBefore);
    MementoFileStore* store = MementoFileStore::Current();
    ASSERT_NE(store, nullptr);
    // Read through the game's own store, which proves that the rewritten file can still be loaded.
    // The name is given without its extension.
    std::optional<MapManagerMemento> map =
        store->GetSavedManagerMemento<MapManagerMemento>("MapManagerSave", mine.string());
    ASSERT_TRUE(map.has_value());
    ASSERT_FALSE(map->MapNodesSave().empty());
    for (const MapNode* node : map->MapNodesSave()) {
        // After the rewrite neutral nodes, side 0, hold 3 and nodes of any other side 10.
        EXPECT_EQ(node->Values().ChargeValue(), node->ParentId() == 0 ? 3 : 10) << node->NodeId();
    }
}

TEST_F(CheatsMenuTest, TheWinTimeRecorderKeepsEachWinWhileItIsOn) {
    ASSERT_NO_FATAL_FAILURE(Open(true, "Scenario01"));
    const std::filesystem::path file = run->SaveFolder() / "recordScores.csv";
    // Removing a file that is not there is no error, and without old lines the whole text can be
    // compared at the end.
    std::filesystem::remove(file);
    GameEventsManager* events = GameEventsManager::Instance();
    ASSERT_NE(events, nullptr);
    {
        engine::LogCapture capture;
        // The same call turns recording on and, further down, off again; the log tells which it
        // was.
        GameCheats::EnableRecordingTimeScoreCheat();
        EXPECT_TRUE(capture.Contains("Score recording ENABLED"));
    }
    events->OnPlayerWinScenario.Raise(1234.5f);
    events->OnPlayerWinScenario.Raise(2000.0f);
    {
        engine::LogCapture capture;
        GameCheats::EnableRecordingTimeScoreCheat();
        EXPECT_TRUE(capture.Contains("Score recording DISABLED"));
    }
    EXPECT_FALSE(GameCheats::IsRecordingTimeScore());
    events->OnPlayerWinScenario.Raise(3000.0f);
    const std::string key = ScenariosManager::Instance()->CurrentScenarioInfo()->ScenarioNameKey();
    // One line for each win raised while recording was on, in order: 1234.5 keeps its fraction,
    // 2000.0 is written as 2000, and the later 3000 is absent.
    EXPECT_EQ(CheatsFileText(file), key + "; 1234.5\n" + key + "; 2000\n");
}

TEST_F(CheatsMenuTest, TheConnectionValuesPanelsComeAndGoOnEveryConnection) {
    ASSERT_NO_FATAL_FAILURE(Open(true, "Scenario01"));
    EXPECT_EQ(GameCheats::kConnectionValuesTemplate, EditorElementTemplates::kConnectionValuesExtendUI);
    const MapManager* map = MapManager::Instance();
    ASSERT_GT(map->MapConnectionsCollection().Size(), 0u);
    // The first call adds the panels, the second takes them all away.
    GameCheats::ToggleConnectionsValuesCheat();
    run->Frames(2);
    const std::vector<ConnectionValuesExtendElement*> panels =
        run->engine.FindObjectsOfType<ConnectionValuesExtendElement>();
    ASSERT_EQ(panels.size(), map->MapConnectionsCollection().Size());
    for (const ConnectionValuesExtendElement* panel : panels) {
        EXPECT_EQ(panel->GetObject().Name(), "values-drawer-cheat");
        ASSERT_NE(panel->CurrentConnection(), nullptr);
        EXPECT_EQ(panel->infoText->GetText(),
                  "SPEED \n " + ConnectionValuesExtendElement::SpeedText(*panel->CurrentConnection()) + ")");
    }
    GameCheats::ToggleConnectionsValuesCheat();
    run->Frames(2);
    EXPECT_TRUE(run->engine.FindObjectsOfType<ConnectionValuesExtendElement>().empty());
}

TEST_F(CheatsMenuTest, TheBattleCheatsChangeTheClockAndTheSelectedNode) {
    ASSERT_NO_FATAL_FAILURE(Open(true, "Scenario01"));
    TimeManager* clock = TimeManager::Instance();
    const bool counting = clock->IsTimeCounting();
    GameCheats::ToggleTimeCheat();
    // Compared with the state found, so the test does not depend on whether the clock is running
    // at this point.
    EXPECT_NE(clock->IsTimeCounting(), counting);
    GameCheats::ToggleTimeCheat();
    EXPECT_EQ(clock->IsTimeCounting(), counting);

    // Without a selected node the node cheats change nothing.
    GameCheats::FullFillSelectedNodeCheat();
    GameCheats::AddModeToNodeCheat(0);
    MapNode* node = nullptr;
    for (const auto& candidate : MapManager::Instance()->MapNodesCollection()) {
        // There is no break, so the last node of side 1 is taken.
        if (candidate->ParentId() == 1) node = candidate.get();
    }
    ASSERT_NE(node, nullptr);
    SelectingManager::Instance()->NotifyMapNodeSelected(*node);
    const int charge = node->Values().ChargeValue();
    GameCheats::FullFillSelectedNodeCheat();
    EXPECT_GT(node->Values().ChargeValue(), charge);

    struct ModeCase {
        int modeNo;
        NodeModeType expected;
    };
    // The cases run on one node in this order. Mode 3 follows SPEED and so shows a real change
    // back to NORMAL; 4 and -1 have to end there as well.
    const std::vector<ModeCase> cases = {{0, NodeModeType::DEFEND}, {1, NodeModeType::ATTACK},
                                         {2, NodeModeType::SPEED},  {3, NodeModeType::NORMAL},
                                         {4, NodeModeType::NORMAL}, {-1, NodeModeType::NORMAL}};
    for (const ModeCase& c : cases) {
        GameCheats::AddModeToNodeCheat(c.modeNo);
        EXPECT_EQ(node->Values().ProfileModeType(), c.expected) << c.modeNo;
    }
    // Made only now, so that lines logged by the calls above do not count; the cheat writes one
    // line for each node.
    engine::LogCapture capture;
    GameCheats::PrintAllNodesModValuesCheat();
    EXPECT_EQ(capture.Lines().size(), MapManager::Instance()->MapNodesCollection().Size());
}

TEST_F(CheatsMenuTest, ThePopUpCheatsShowTheirPopUps) {
    struct PopUpCase {
        const char* name;
        void (*cheat)();
        bool (*shown)();
    };
    const std::vector<PopUpCase> cases = {
        {"tutorial", &GameCheats::ShowTutorialPopUpCheat,
         [] { return MenuGameRun::Current<TutorialPopUpController>() != nullptr; }},
        {"lose", &GameCheats::ShowLosePopUpCheat,
         [] { return MenuGameRun::Current<LosePopUpController>() != nullptr; }},
        {"win", &GameCheats::ShowWinPopUpCheat, [] { return MenuGameRun::Current<WinPopUpController>() != nullptr; }},
    };
    for (const PopUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A game of its own for each cheat, so a pop-up left open cannot be taken for the next
        // one.
        ASSERT_NO_FATAL_FAILURE(Open(true, "Scenario01"));
        EXPECT_FALSE(c.shown());
        c.cheat();
        run->Frames(30);
        EXPECT_TRUE(c.shown());
        run.reset();
    }
}

TEST_F(CheatsMenuTest, DigitsTypedIntoAFieldAreNotBattleKeys) {
    ASSERT_NO_FATAL_FAILURE(Open(true, "Scenario01"));
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    run->Click(RectOf(Panel("WALLET")));
    ParameterInputField& field = *Element("WALLET", "Add K Points Cheat")->Fields()[0];
    int gameKeys = 0;
    // Only its address matters: it names the subscription so that the last line can remove it.
    int key = 0;
    run->engine.GetInput().OnKeyDown.Subscribe(&key, [&gameKeys](const engine::KeyPress&) { ++gameKeys; });
    run->Click(RectOf(field.inputField));
    ASSERT_TRUE(field.inputField->IsFocused());
    // A real key press brings both a key event and a text event. The field has to take the text
    // and keep the key from the game's handler, or typing 2 would also act in the battle.
    run->input->QueueGameKey({engine::KeyCode::Digit2});
    run->input->QueueText("2");
    run->Frames(1);
    EXPECT_EQ(gameKeys, 0);
    EXPECT_EQ(field.GetValue(), CheatValue(2));
    // F2 is no typed key: it still closes the menu.
    run->Key(engine::KeyCode::F2);
    EXPECT_EQ(gameKeys, 1);
    // The handler refers to a local variable, so it has to be removed before the test returns.
    run->engine.GetInput().OnKeyDown.Unsubscribe(engine::HandlerKey{&key, nullptr});
}

TEST_F(CheatsMenuTest, AParameterOfAnotherTypeGetsNoFieldAndABoolFieldFollowsItsToggle) {
    ASSERT_NO_FATAL_FAILURE(Open(true));
    // Static, so the lambda can write to it without a capture and it outlives every copy of the
    // lambda.
    static CheatValue received[2];
    CheatInfo cheat;
    cheat.cheatName = "Probe";
    cheat.cachedInfo.parameters = {{"node", "MapNode"}, {"flag", "bool"}};
    cheat.cachedInfo.invoke = [](const std::vector<CheatValue>& values) {
        // An unsupported parameter still takes its place: two values arrive though there is only
        // one field, and the bool stays second.
        ASSERT_EQ(values.size(), 2u);
        received[0] = values[0];
        received[1] = values[1];
    };
    engine::LogCapture capture;
    // Made from its template without the menu, which is why it is destroyed by hand at the end.
    engine::Object* object = run->engine.Instantiate("CheatElement");
    ASSERT_NE(object, nullptr);
    auto* element = object->GetComponent<CheatElementController>();
    element->Initialize(cheat);
    run->Frames(1);
    EXPECT_TRUE(capture.Contains("[KAPCheats] This type of field MapNode is not supported!"));
    ASSERT_EQ(element->Fields().size(), 1u);
    auto* flag = dynamic_cast<BooleanInputField*>(element->Fields()[0]);
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->GetValue(), CheatValue(false));
    // The toggle and the text follow each other both ways: setting the toggle writes True, and the
    // text "no" switches the toggle off.
    flag->toggle->SetIsOn(true);
    EXPECT_EQ(flag->GetValue(), CheatValue(true));
    EXPECT_EQ(flag->inputField->GetText(), "True");
    EXPECT_EQ(flag->toggleText->GetText(), "True");
    flag->inputField->SetText("no");
    EXPECT_EQ(flag->GetValue(), CheatValue(false));
    EXPECT_FALSE(flag->toggle->IsOn());
    flag->inputField->SetText("yes");
    EXPECT_EQ(flag->GetValue(), CheatValue(true));
    cheat.cachedInfo.invoke(element->CollectValues());
    EXPECT_EQ(received[1], CheatValue(true));
    run->engine.Destroy(object);
}

}  // namespace
