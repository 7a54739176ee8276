/*
 * Holds the operations behind the cheat menu, which reach the running game through the managers'
 * instances and through searches of the loaded scene. RegisterCheats hands them to the registry,
 * and each one then runs on its own, usually doing nothing when the manager or object it needs is
 * absent. Two of them are switches that keep their state differently: win recording is on while a
 * static recorder object exists, and the connection values are on while their panels hang below
 * the drawings. The scenario rewrite works on saved files instead of the live map.
 */
#include "devtools/GameCheats.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "common/Constants.h"
#include "common/ManagersContentSetup.h"
#include "common/MementoFileStore.h"
#include "common/NodeModeType.h"
#include "common/RewardType.h"
#include "content/ITutorialPopUps.h"
#include "devtools/KAPCheatsBuild.h"
#include "devtools/KAPCheatsRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/files/Folders.h"
#include "flow/GameEventsManager.h"
#include "flow/IResultPopUps.h"
#include "flow/SaveLoadManager.h"
#include "flow/SelectingManager.h"
#include "flow/TimeManager.h"
#include "progression/PlayerManager.h"
#include "scenarios/ScenariosContentSettings.h"
#include "scenarios/ScenariosManager.h"
#include "scenarios/editor/IConnectionExtendElement.h"
#include "simulation/IConnectionVisualization.h"
#include "simulation/MapConnection.h"
#include "simulation/MapManager.h"
#include "simulation/MapManagerMemento.h"
#include "simulation/MapNode.h"
#include "simulation/NodeContentSettings.h"

// Switched on, it follows the player's wins and keeps each one's time in the game-save folder.
class GameCheats::WinTimeRecorder {
public:
    // The handler captures nothing and calls a static function, so it never touches the recorder;
    // the recorder's address serves only as the key of the subscription.
    explicit WinTimeRecorder(GameEventsManager& events)
        : subscription(events.OnPlayerWinScenario.Track(engine::HandlerKey{this, nullptr},
                                                        [](float timeMs) { RecordWin(timeMs); })) {}

private:
    // Adds one line by reading the whole file, appending in memory and writing everything back.
    // Without a save manager there is no folder to write to, so the win is only logged as an
    // error.
    static void RecordWin(float timeMs) {
        const SaveLoadManager* saves = SaveLoadManager::Instance();
        if (saves == nullptr) {
            engine::Debug::LogError("[KAPCheat] There is no game-save folder; the win time is not recorded");
            return;
        }
        const ScenariosManager* scenarios = ScenariosManager::Instance();
        const ScenarioInfo* info = scenarios != nullptr ? scenarios->CurrentScenarioInfo() : nullptr;
        // A win without a known scenario is still recorded, with an empty name before the
        // separator.
        const std::string nameKey = info != nullptr ? info->ScenarioNameKey() : std::string();
        const std::filesystem::path file =
            std::filesystem::path(saves->DataSavePath()) / std::string(GameCheats::kRecordScoresFileName);
        std::vector<std::string> lines;
        std::error_code error;
        // The reading stream closes at the end of this block, before the same file is opened for
        // writing and cut to nothing.
        if (std::filesystem::exists(file, error)) {
            std::ifstream in(file);
            for (std::string line; std::getline(in, line);) lines.push_back(line);
        }
        lines.push_back(GameCheats::RecordScoreLine(nameKey, timeMs));
        std::ofstream out(file, std::ios::trunc);
        for (const std::string& line : lines) out << line << '\n';
        // Flushing first makes a failed write of buffered text show in the stream's state, which
        // the next check reads.
        out.flush();
        if (!out) engine::Debug::LogError(fmt::format("[KAPCheat] Cannot write {0}", file.string()));
    }

    // Destroyed together with the recorder, which is how switching the cheat off ends the
    // recording.
    engine::Subscription subscription;
};

namespace {

// Gives null without a selecting manager, so callers have one null check for both cases.
MapNode* GameCheatsSelectedNode() {
    const SelectingManager* selecting = SelectingManager::Instance();
    return selecting != nullptr ? selecting->LastSelectedNode() : nullptr;
}

// The visualization is known only by its interface, so the cast finds out whether it is also a
// scene component. A connection with no visualization gives null as well, since casting a null
// pointer yields null.
engine::Object* GameCheatsDrawingObject(const MapConnection& connection) {
    auto* component = dynamic_cast<engine::Component*>(connection.ConnectionVisualization());
    return component != nullptr ? &component->GetObject() : nullptr;
}

}  // namespace

// The order of these calls is the order within each category of the menu. Operations with a
// parameter also pass its name, because a function pointer carries only the type. A new cheat must
// be added here to be listed.
void GameCheats::RegisterCheats(KAPCheatsRegistry& registry) {
    registry.Add<GameCheats>(CheatAttribute(), "ShowTutorialPopUpCheat", &ShowTutorialPopUpCheat);
    registry.Add<GameCheats>(CheatAttribute(), "ShowLosePopUpCheat", &ShowLosePopUpCheat);
    registry.Add<GameCheats>(CheatAttribute(), "ShowWinPopUpCheat", &ShowWinPopUpCheat);
    registry.Add<GameCheats>(CheatAttribute(), "EnableRecordingTimeScoreCheat", &EnableRecordingTimeScoreCheat);
    registry.Add<GameCheats>(CheatAttribute(), "ToggleTimeCheat", &ToggleTimeCheat);
    const std::string wallet(WALLET_CATEGORY);
    registry.Add<GameCheats>(CheatAttribute(wallet), "AddOneUpgradePointCheat", &AddOneUpgradePointCheat);
    registry.Add<GameCheats>(CheatAttribute(wallet), "AddKPointsCheat", &AddKPointsCheat, {"value"});
    const std::string nodes(NODE_CATEGORY);
    registry.Add<GameCheats>(CheatAttribute(nodes), "PrintAllNodesModValuesCheat", &PrintAllNodesModValuesCheat);
    registry.Add<GameCheats>(CheatAttribute(nodes), "FullFillSelectedNodeCheat", &FullFillSelectedNodeCheat);
    registry.Add<GameCheats>(CheatAttribute(nodes), "ToggleConnectionsValuesCheat", &ToggleConnectionsValuesCheat);
    registry.Add<GameCheats>(CheatAttribute(nodes), "AddModeToNodeCheat", &AddModeToNodeCheat, {"modeNo"});
    registry.Add<GameCheats>(CheatAttribute(std::string(MENU_CATEGORY)), "CheatUnlockAllLvls", &CheatUnlockAllLvls);
    registry.Add<GameCheats>(CheatAttribute(std::string(EDITOR_CATEGORY)), "CheatFixAllScenarios",
                             &CheatFixAllScenarios);
}

// The callback is empty because nothing has to follow when the pop-up is done.
void GameCheats::ShowTutorialPopUpCheat() {
    if (auto* popUps = engine::FindObjectOfType<ITutorialPopUps>()) {
        popUps->ShowTutorialPopUp(TutorialType::MENU_TECHNOLOGY_TREE, [](TutorialType) {});
    }
}

// Shows the pop-up directly with the clock's current reading, or with 0 when there is no clock.
void GameCheats::ShowLosePopUpCheat() {
    const TimeManager* clock = TimeManager::Instance();
    if (auto* popUps = engine::FindObjectOfType<IResultPopUps>()) {
        popUps->ShowLosePopUp(clock != nullptr ? clock->CurrentMilisecondsCounter() : 0.0f);
    }
}

void GameCheats::ShowWinPopUpCheat() {
    const TimeManager* clock = TimeManager::Instance();
    if (auto* popUps = engine::FindObjectOfType<IResultPopUps>()) {
        popUps->ShowWinPopUp(clock != nullptr ? clock->CurrentMilisecondsCounter() : 0.0f);
    }
}

// The static lives inside the function, so it is created at the first call. It is returned by
// reference because the toggle both fills and empties it.
std::unique_ptr<GameCheats::WinTimeRecorder>& GameCheats::RecorderHandler() {
    static std::unique_ptr<WinTimeRecorder> recorderHandler;
    return recorderHandler;
}

bool GameCheats::IsRecordingTimeScore() { return RecorderHandler() != nullptr; }

// One button for both directions: an existing recorder is destroyed, otherwise a new one is made.
// A failed start leaves the handler empty, so the next press tries again.
void GameCheats::EnableRecordingTimeScoreCheat() {
    std::unique_ptr<WinTimeRecorder>& recorder = RecorderHandler();
    if (recorder) {
        recorder.reset();
        engine::Debug::Log(CommonExtensions::SetColor("Score recording DISABLED", engine::Color::Red()));
        return;
    }
    GameEventsManager* events = GameEventsManager::Instance();
    if (events == nullptr) {
        engine::Debug::LogError("[KAPCheat] There is no game events manager; wins cannot be recorded");
        return;
    }
    recorder = std::make_unique<WinTimeRecorder>(*events);
    engine::Debug::Log(CommonExtensions::SetColor("Score recording ENABLED", engine::Color::Green()));
}

// The name "Desert" with 1500.5 ms gives "Desert; 1500.5". The line break is left to the writer of
// the file.
std::string GameCheats::RecordScoreLine(std::string_view scenarioNameKey, float timeMs) {
    return fmt::format("{0}; {1}", scenarioNameKey, timeMs);
}

void GameCheats::ToggleTimeCheat() {
    if (TimeManager* clock = TimeManager::Instance()) clock->SetIsTimeCounting(!clock->IsTimeCounting());
}

void GameCheats::AddOneUpgradePointCheat() {
    if (PlayerManager* player = PlayerManager::Instance()) player->Wallet().AddUpgradePoints(1);
}

// The number goes to the wallet as typed, with no range check here; a field left blank arrives as
// 0.
void GameCheats::AddKPointsCheat(int value) {
    if (PlayerManager* player = PlayerManager::Instance()) player->Wallet().AddKPoints(value);
}

void GameCheats::PrintAllNodesModValuesCheat() {
    const MapManager* map = MapManager::Instance();
    if (map == nullptr) return;
    for (const auto& node : map->MapNodesCollection()) engine::Debug::Log(node->ToString());
}

// The charge is added to what the node already has, not set in its place.
void GameCheats::FullFillSelectedNodeCheat() {
    if (MapNode* node = GameCheatsSelectedNode()) node->Values().AddChargeValue(kFullFillCharge);
}

// Shows or removes a value panel on each connection that has a drawing. No flag is kept: the
// panel's presence is the state, so it stays right when the map is rebuilt.
void GameCheats::ToggleConnectionsValuesCheat() {
    const MapManager* map = MapManager::Instance();
    // The size check also protects the begin() below, which must not be dereferenced on an empty
    // collection.
    if (map == nullptr || map->MapConnectionsCollection().Size() == 0) return;
    const std::string panelName(kConnectionValuesPanelName);
    engine::Object* first = GameCheatsDrawingObject(**map->MapConnectionsCollection().begin());
    if (first == nullptr) {
        engine::Debug::LogWarning("[KAPCheat] The connections have no drawings; there is nowhere to show their values");
        return;
    }
    // The first connection decides for all of them, so one press brings every drawing to the same
    // state even if they differed before.
    const bool shown = first->FindChild(panelName) != nullptr;
    for (const auto& connection : map->MapConnectionsCollection()) {
        engine::Object* drawing = GameCheatsDrawingObject(*connection);
        if (drawing == nullptr) continue;
        if (shown) {
            // Clearing the name first keeps FindChild from returning the same panel again if the
            // object outlives the call to Destroy; otherwise the loop might not end. The loop also
            // removes duplicates.
            while (engine::Object* panel = drawing->FindChild(panelName)) {
                panel->SetName(std::string());
                engine::Destroy(panel);
            }
            continue;
        }
        engine::Object* panel = engine::Instantiate(kConnectionValuesTemplate, drawing);
        if (panel == nullptr) return;  // the templates log the unknown name
        // The next press finds the panel by this name, whatever name the template gave it.
        panel->SetName(panelName);
        panel->SetActive(true);
        // The element needs a callback, but the cheat has nothing to do in it.
        if (auto* element = panel->GetComponent<IConnectionExtendElement>()) {
            element->Initialize(*connection, [](MapConnection&) {});
        }
    }
}

void GameCheats::AddModeToNodeCheat(int modeNo) {
    // The position is the number typed in the menu: 0 is DEFEND, 1 ATTACK, 2 SPEED and 3 NORMAL.
    // Reordering the entries changes what each number does.
    static constexpr std::array<NodeModeType, 4> kModes = {NodeModeType::DEFEND, NodeModeType::ATTACK,
                                                           NodeModeType::SPEED, NodeModeType::NORMAL};
    MapNode* node = GameCheatsSelectedNode();
    // Numbers outside 0 to 3 are ignored, not clamped. The test for negatives must come before the
    // cast to size_t below, where -1 would become a huge index.
    if (node == nullptr || modeNo < 0 || modeNo >= static_cast<int>(kModes.size())) return;
    const NodeProfileBase* profile =
        NodeContentSettings::Instance().GetNodeProfileByModeType(kModes[static_cast<std::size_t>(modeNo)]);
    // A mode without a profile leaves the node with the one it has.
    if (profile != nullptr) node->SetNodeModeProfile(profile);
}

// Records each scenario the player has not finished as won with one star in 0 ms. With ten
// scenarios of which three are finished, seven are added and the log says 7.
void GameCheats::CheatUnlockAllLvls() {
    // The check stands in the operation itself, so it also holds when the function is called from
    // outside the menu.
    if (!KAPCheatsBuild::IsCheatsBuild()) {
        engine::Debug::LogWarning("[KAPCheat] Unlocking every scenario is refused: this is not a cheats build");
        return;
    }
    PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr) return;
    // Must be a reference, so the records go into the player's own wallet and not into a copy.
    PlayerData::PlayerWallet& wallet = player->Wallet();
    int recorded = 0;
    for (const ScenarioInfo& info : ScenariosContentSettings::Instance().ScenariosCollection()) {
        // A scenario the player has finished keeps its record: 0 ms would be its best time for good.
        if (wallet.IsPlayerFinishLvl(info.ScenarioId())) continue;
        wallet.AddFinishedLvl(info.ScenarioId(), 0.0f, RewardType::ONE_STAR);
        ++recorded;
    }
    engine::Debug::Log(fmt::format("[KAPCheat] Scenarios recorded as finished: {0}", recorded));
}

std::string GameCheats::UserScenariosPath() {
    return (engine::Folders::PersistentDataPath() / std::string(kUserScenariosFolder)).string();
}

// Lists only the folders directly below the player's scenarios folder and skips loose files. A
// missing folder sets the error code, so the loop never starts and the list is empty.
std::vector<std::string> GameCheats::UserScenariosNames() {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(UserScenariosPath(), error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_directory(error)) names.push_back(it->path().filename().string());
    }
    // Directory iteration has no set order; sorting makes the result and the order of rewriting
    // repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Loads each player scenario's map, resets the charge of its nodes to the current defaults and
// saves it under the same file name. Other charges stored in those maps are lost.
void GameCheats::CheatFixAllScenarios() {
    const std::vector<std::string> names = UserScenariosNames();
    if (names.empty()) {
        engine::Debug::Log(fmt::format(
            "[KAPCheat] There are no player scenarios in {0}; nothing is rewritten (the official scenarios never are)",
            UserScenariosPath()));
        return;
    }
    MementoFileStore* store = MementoFileStore::Current();
    const ManagersContentSetup* setup = ManagersContentSetup::Instance();
    // An empty name stands for a missing setup, so the check below covers that case together with
    // a setup that names no file.
    const std::string fileName = setup != nullptr ? setup->GetSaveFileNameByType(MapManager::kTypeName) : std::string();
    if (store == nullptr || fileName.empty()) {
        engine::Debug::LogError("[KAPCheat] There is no memento store or map file name; no scenario is rewritten");
        return;
    }
    for (const std::string& name : names) {
        const std::string folder = fmt::format("{0}/{1}", UserScenariosPath(), name);
        std::optional<MapManagerMemento> map = store->GetSavedManagerMemento<MapManagerMemento>(fileName, folder);
        // One scenario that cannot be loaded does not stop the others.
        if (!map) continue;  // the store logs why
        for (MapNode* node : map->MapNodesSave()) {
            // Nodes with an owner and neutral nodes start from different default charges, and the
            // parent id tells them apart.
            const bool owned = node->ParentId() != Constants::NODE_NEUTRAL_PARENT_ID;
            node->Values().SetChargeValue(owned ? Constants::NODE_WITH_PARENT_DEFAULT_CHARGE
                                                : Constants::NODE_CREATE_DEFAULT_CHARGE);
        }
        // Only successful saves are logged here, and a failed one does not end the loop.
        if (store->SaveManager(*map, fileName, folder)) {
            engine::Debug::Log(fmt::format("[KAPCheat] Scenario rewritten: {0}", folder));
        }
    }
}
