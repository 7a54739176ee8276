/*
 * Runs the changes between menu, battle and scenario editor, and writes battles and edited
 * scenarios to their folders. A public load picks the current entry and folder, has the folder
 * checked, and only then starts a routine that unloads the managers, lets them read their state
 * and switches the scene. The routines spread this work over frames, whereas SaveRunningBattle
 * writes everything within one call. The battleRunning flag links the two: it is set once the game
 * scene is active, cleared when a load begins or the battle ends, and without it SaveRunningBattle
 * does nothing.
 */
#include "scenarios/ScenariosManager.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>
#include <typeinfo>
#include <utility>

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "common/IContentLoadable.h"
#include "common/IScenarioSaveable.h"
#include "common/ManagersContentSetup.h"
#include "common/SceneLabelText.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/routines/AsyncOperation.h"
#include "engine/routines/RoutineWaits.h"
#include "flow/GameEventsManager.h"
#include "flow/GameManager.h"
#include "flow/ILoadingPopUps.h"
#include "flow/SaveLoadManager.h"
#include "flow/ScenarioDataManager.h"
#include "progression/PlayerManager.h"
#include "scenarios/ScenarioFilePath.h"
#include "scenarios/ScenarioFolderCheck.h"
#include "scenarios/ScenariosContentSettings.h"
#include "simulation/MapManager.h"
#include "simulation/ParentsManager.h"

namespace {

const std::vector<IManager*>& GameManagers() {
    // Static, so the returned reference stays valid when there is no GameManager; the callers then
    // work on an empty list.
    static const std::vector<IManager*> none;
    const GameManager* game = GameManager::Instance();
    return game != nullptr ? game->Managers() : none;
}

bool FolderExists(const std::string& path) {
    // The error_code overload does not throw for a missing or unreadable path; such a path, like a
    // plain file, gives false.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// The loading pop-up lives in the scene being left; it may be gone before the sequence ends.
class LoadingPopUpHandle {
public:
    explicit LoadingPopUpHandle(ILoadingProgress* popUp) : popUp_(popUp) {
        if (const auto* component = dynamic_cast<const engine::Component*>(popUp_)) {
            // The weak token expires with the pop-up's object, which lets Refresh skip the raw
            // pointer afterwards. A pop-up that is not a Component leaves the token empty, and an
            // empty weak_ptr counts as expired, so it gets no refreshes.
            life_ = component->GetObject().LifeToken();
        }
    }

    void Refresh(float progress) const {
        if (popUp_ != nullptr && !life_.expired()) popUp_->RefreshPopUp(progress);
    }

private:
    ILoadingProgress* popUp_;
    std::weak_ptr<const bool> life_;
};

// The first pass of the loading sequence for one manager.
void UnloadAndReadManager(IManager& manager, const std::string& path, const std::string& savePath,
                          SceneLabel sceneToLoad) {
    const bool hasContent = manager.HasContentOnScene(sceneToLoad);
    if (auto* content = dynamic_cast<SaveLoadSystem::IContentLoadable*>(&manager)) content->UnloadContent();
    // Tested before ISaveable, so a manager offering both interfaces is treated as a scenario one
    // and is not written to the game save here.
    if (auto* scenario = dynamic_cast<SaveLoadSystem::IScenarioSaveable*>(&manager)) {
        // A scenario's state is read from its folder, never saved by a scene change.
        if (hasContent) scenario->Load(path);
    } else if (auto* saveable = dynamic_cast<SaveLoadSystem::ISaveable*>(&manager)) {
        // Save comes before Load because both use the same folder: the current state must be on
        // disk before it is read back. A manager that has not loaded yet is not saved, so it
        // cannot replace its file with a state it never read.
        if (saveable->IsLoaded()) saveable->Save(savePath);
        if (hasContent) saveable->Load(savePath);
    }
}

template <class T>
T* FindManager(const std::vector<IManager*>& managers) {
    // Returns the first manager in list order that casts to T, or null; the list keeps its
    // ownership.
    for (IManager* manager : managers) {
        if (auto* found = dynamic_cast<T*>(manager)) return found;
    }
    return nullptr;
}

}  // namespace

// Gives the reason against loading the folder, or none when it may be loaded. The editor passes
// forBattle as false and gets the size check alone, so a map still without a player or an opponent
// can be opened for editing.
std::optional<std::string> ScenariosManager::WhyRefused(const std::vector<IManager*>& managers, const std::string& path,
                                                        bool forBattle) {
    MementoFileStore* saves = MementoFileStore::Current();
    const MapManager* map = FindManager<MapManager>(managers);
    const ParentsManager* parents = FindManager<ParentsManager>(managers);
    const std::string mapFile =
        saves != nullptr && map != nullptr ? saves->GetMementoFilePath(map->SaveFileName(), path) : std::string();
    // Must precede the memento reads below, so that a file above the limits is refused before it
    // is parsed into memory. An empty mapFile limits this to the file sizes.
    if (std::optional<std::string> tooLarge = ScenarioFolderCheck::SizeRefusal(path, mapFile)) return tooLarge;
    if (!forBattle || saves == nullptr || map == nullptr || parents == nullptr) return std::nullopt;
    std::optional<ParentsManagerMemento> sides =
        saves->GetSavedManagerMemento<ParentsManagerMemento>(parents->SaveFileName(), path);
    // An unreadable sides' file or map is itself a refusal, since the battle check needs both.
    if (!sides) {
        return fmt::format("its sides' file {0} cannot be read",
                           saves->GetMementoFilePath(parents->SaveFileName(), path));
    }
    std::optional<MapManagerMemento> nodes =
        saves->GetSavedManagerMemento<MapManagerMemento>(map->SaveFileName(), path);
    if (!nodes) return fmt::format("its map file {0} cannot be read", mapFile);
    return ScenarioFolderCheck::BattleRefusal(*sides, *nodes);
}

// True means refused, already logged and announced through OnScenarioRefused; the caller must then
// return without starting its routine. As the callers ask before StartRoutine, no manager has been
// unloaded and the present scene stays usable.
bool ScenariosManager::RefuseIfUnfit(const std::vector<IManager*>& managers, const std::string& path, bool forBattle) {
    const std::optional<std::string> why = WhyRefused(managers, path, forBattle);
    if (!why) return false;
    const std::string message = fmt::format("The scenario {0} is refused: {1}", path, *why);
    engine::Debug::LogError(message);
    OnScenarioRefused.Raise(message);
    return true;
}

void ScenariosManager::AttachEvents() {
    // Makes repeated calls harmless; a second subscription would run the handlers twice. The flag
    // is set even if GameEventsManager is absent, so that manager has to exist before the first
    // call.
    if (attached) return;
    attached = true;
    if (ScenarioDataManager* data = ScenarioDataManager::Instance()) {
        // Looks the manager up on each call instead of capturing this, because DetachEvents leaves
        // the query in place. The pointer it hands out leads to the current entry held here, or is
        // null.
        data->SetCurrentScenarioQuery([] {
            const ScenariosManager* scenarios = ScenariosManager::Instance();
            return scenarios != nullptr ? scenarios->CurrentScenarioInfo() : nullptr;
        });
    }
    if (GameEventsManager* events = GameEventsManager::Instance()) {
        events->OnPlayerWinScenario.Subscribe<&ScenariosManager::HandleBattleWon>(this);
        events->OnPlayerLooseScenario.Subscribe<&ScenariosManager::HandleBattleEnded>(this);
    }
}

void ScenariosManager::DetachEvents() {
    if (!attached) return;
    attached = false;
    if (GameEventsManager* events = GameEventsManager::Instance()) {
        events->OnPlayerWinScenario.Unsubscribe<&ScenariosManager::HandleBattleWon>(this);
        events->OnPlayerLooseScenario.Unsubscribe<&ScenariosManager::HandleBattleEnded>(this);
    }
}

void ScenariosManager::OnDestroy() {
    // Unsubscribes before the base teardown, while this object can still be named as the
    // subscriber.
    DetachEvents();
    ManagerSingletonBase::OnDestroy();
}

void ScenariosManager::LoadOfficialScenario(const std::vector<IManager*>& managers,
                                            const std::string& scenarioDirectoryName) {
    currentScenarioName = scenarioDirectoryName;
    // Must come before the path is built, since GetCurrentScenarioSavePath takes the folder name
    // from the current entry and not from the argument.
    SetScenarioInfo(ScenariosContentSettings::Instance().GetScenarioInfoByDirectory(scenarioDirectoryName));
    const std::string path = GetCurrentScenarioSavePath();
    if (!FolderExists(path)) {
        engine::Debug::LogError(fmt::format("Brak scenariusza o sciezce {0}", path));
        return;
    }
    if (RefuseIfUnfit(managers, path, true)) return;
    StartRoutine(_LoadTargetScene(managers, path, SceneLabel::GAME));
}

void ScenariosManager::RestartCurrentLvl() {
    // A copy is needed: LoadOfficialScenario replaces currentScenarioInfo, and a reference to its
    // folder name would change or dangle during the call.
    const std::string directory = currentScenarioInfo ? currentScenarioInfo->ScenarioDirectoryName() : std::string();
    LoadOfficialScenario(GameManagers(), directory);
}

void ScenariosManager::LoadSavedOfficialScenario(const std::vector<IManager*>& managers) {
    const std::optional<std::string> path = ScenarioFilePath::GetScenarioPlayerSavePath();
    // Comes before the folder is tested, because an interrupted swap can leave the kept battle
    // under the ".old" name.
    if (path) ScenarioFilePath::RecoverKeptBattle(*path);
    if (!path || !FolderExists(*path)) {
        engine::Debug::LogError(CommonExtensions::SetColor(
            fmt::format("Brak zapisanego scenariusza o sciezce {0}", path.value_or(std::string())),
            engine::Color::Red()));
        return;
    }
    if (RefuseIfUnfit(managers, *path, true)) return;
    // After a restart of the game nothing is current; the wallet knows whose battle was kept,
    // and the win needs that entry for its rewards and records.
    if (const PlayerManager* player = PlayerManager::Instance()) {
        const int savedId = player->Wallet().CurrentSavedLvlId();
        // An id of -1 means the wallet names no kept battle. When the right entry is already
        // current it is left alone, and OnScenarioInfoUpdate is not raised.
        if (savedId != -1 && (!currentScenarioInfo || currentScenarioInfo->ScenarioId() != savedId)) {
            ScenarioInfo saved = ScenariosContentSettings::Instance().GetScenarioInfoById(savedId);
            // An unknown id yields a default entry with a random id, so the ids are compared
            // before it is accepted. If the wallet holds 7 and the catalogue has no 7, the current
            // entry stays as it was.
            if (saved.ScenarioId() == savedId) {
                currentScenarioName = saved.ScenarioDirectoryName();
                SetScenarioInfo(std::move(saved));
            }
        }
    }
    StartRoutine(_LoadTargetScene(managers, *path, SceneLabel::GAME));
}

void ScenariosManager::LoadMenuScene(const std::vector<IManager*>& managers) {
    // No folder is checked and the path is empty, for the menu belongs to no scenario.
    StartRoutine(_LoadTargetScene(managers, std::string(), SceneLabel::MAIN_MENU));
}

void ScenariosManager::SaveGameScenario(const std::vector<IManager*>& managers) {
    const std::optional<std::string> path = ScenarioFilePath::GetScenarioPlayerSavePath();
    if (!path) {
        engine::Debug::LogError("ScenariosManager: there is no game-save folder; the battle is not saved");
        return;
    }
    // The old content goes at once, while the routine writes one manager per frame from the next
    // frame on. The folder is complete only when that routine has ended; SaveRunningBattle is the
    // variant that finishes before it returns.
    CheckPathExists(*path);
    StartRoutine(_SaveScenarioAtPath(managers, *path));
}

// Returns true only when the new battle is in place and the old one removed. Without a running
// battle it returns false and logs nothing, since managers in the middle of a load hold no state
// worth keeping.
bool ScenariosManager::SaveRunningBattle(const std::vector<IManager*>& managers) {
    if (!battleRunning) return false;
    const std::optional<std::string> path = ScenarioFilePath::GetScenarioPlayerSavePath();
    if (!path) {
        engine::Debug::LogError("ScenariosManager: there is no game-save folder; the battle is not saved");
        return false;
    }
    // Written beside the kept battle and swapped in whole, so a failure half-way never leaves a
    // folder mixing two moments of the battle, and a kill at any step leaves one whole battle.
    ScenarioFilePath::RecoverKeptBattle(*path);
    // Both names are siblings of the kept folder, so the swap below consists of renames within one
    // parent folder.
    const std::string fresh = *path + std::string(ScenarioFilePath::NEW_SAVE_SUFFIX);
    const std::string previous = *path + std::string(ScenarioFilePath::OLD_SAVE_SUFFIX);
    std::error_code error;
    std::filesystem::remove_all(fresh, error);
    CheckPathExists(fresh);
    // Runs while the kept battle is still untouched, so an exception thrown here leaves that
    // battle as it was.
    SaveScenarioManagers(managers, fresh);
    // Drops the result of the earlier cleanup; the steps below use error as their chain, each
    // running only if the one before succeeded.
    error.clear();
    if (std::filesystem::exists(*path, error)) std::filesystem::rename(*path, previous, error);
    // Needs the kept folder out of the way, as a directory cannot be renamed onto one that has
    // content. If this step fails, the kept battle waits under ".old" for the next
    // RecoverKeptBattle.
    if (!error) std::filesystem::rename(fresh, *path, error);
    if (!error) std::filesystem::remove_all(previous, error);
    if (error) {
        engine::Debug::LogError(fmt::format("[SAVE] The battle could not be kept in {0}: {1}", *path, error.message()));
        return false;
    }
    if (PlayerManager* player = PlayerManager::Instance(); player != nullptr && currentScenarioInfo) {
        // Recorded after the swap, so the wallet does not name a battle that was not kept.
        // LoadSavedOfficialScenario reads this id to find the entry again after a restart.
        player->Wallet().SetSavedLvlId(currentScenarioInfo->ScenarioId());
    }
    engine::Debug::Log(
        CommonExtensions::SetColor(fmt::format("[SAVE] Battle kept in {0}", *path), engine::Color::Green()));
    return true;
}

// Searches by order number, not by list position: with order 3 current it wants an entry numbered
// 4, and a gap there gives null even if a 5 exists. The pointer leads into the catalogue and is
// invalid once that is replaced or reset.
const ScenarioInfo* ScenariosManager::GetNextScenarioInfo() const {
    if (!currentScenarioInfo) return nullptr;
    const int next = currentScenarioInfo->OrderNo() + 1;
    for (const ScenarioInfo& info : ScenariosContentSettings::Instance().ScenariosCollection()) {
        if (info.OrderNo() == next) return &info;
    }
    return nullptr;
}

int ScenariosManager::GetTotalScenariosCount() const {
    return static_cast<int>(ScenariosContentSettings::Instance().ScenariosCollection().size());
}

std::string ScenariosManager::GetCurrentScenarioSavePath() const {
    // Without a current entry the folder name is empty. The view refers to the string inside
    // currentScenarioInfo, which outlives this call.
    return ScenarioFilePath::GetTargetScenarioPath(currentScenarioInfo ? currentScenarioInfo->ScenarioDirectoryName()
                                                                       : std::string_view());
}

void ScenariosManager::CreateNewEditorScenario() { CreateNewEditorScenario(GameManagers()); }

void ScenariosManager::CreateNewEditorScenario(const std::vector<IManager*>& managers) {
    // Replaces the entry before the routine starts, so the new scenario does not carry the folder
    // name or id of the one edited before.
    SetScenarioInfo(ScenarioInfo::GetDefault());
    StartRoutine(_InitializeNewScenarioForEditor(managers));
}

void ScenariosManager::LoadEditorScenario(const std::string& scenarioDirectory) {
    LoadEditorScenario(GameManagers(), scenarioDirectory);
}

void ScenariosManager::LoadEditorScenario(const std::vector<IManager*>& managers,
                                          const std::string& scenarioDirectory) {
    ScenarioInfo info = ScenariosContentSettings::Instance().GetScenarioInfoByDirectory(scenarioDirectory);
    // A scenario the editor saved is not in the catalogue; its folder is still the one to open.
    if (info.ScenarioDirectoryName().empty() && IsValidDirectoryName(scenarioDirectory)) {
        info.SetDirectoryName(scenarioDirectory);
    }
    SetScenarioInfo(std::move(info));
    const std::string path = GetCurrentScenarioSavePath();
    if (!FolderExists(path)) {
        engine::Debug::LogError(fmt::format("Brak scenariusza o sciezce {0}", path));
        return;
    }
    if (RefuseIfUnfit(managers, path, false)) return;
    StartRoutine(_LoadScenarioFromEditor(managers, path));
}

bool ScenariosManager::SaveEditorScenario(const std::string& directoryName, const std::string& scenarioNameKey,
                                          const std::string& scenarioId) {
    return SaveEditorScenario(GameManagers(), directoryName, scenarioNameKey, scenarioId);
}

// Returns true when the save has been started, not when it is finished: the managers are written
// over the following frames. The current entry is left unchanged, only currentScenarioName takes
// the new name.
bool ScenariosManager::SaveEditorScenario(const std::vector<IManager*>& managers, const std::string& directoryName,
                                          const std::string& scenarioNameKey, const std::string& scenarioId) {
    // A folder holds no catalogue data; the catalogue is content.
    static_cast<void>(scenarioNameKey);
    static_cast<void>(scenarioId);
    // Must stand before CheckPathExists, which deletes what it is given. The name ".." would point
    // at the folder above the scenarios root, and an empty one at the root itself.
    if (!IsValidDirectoryName(directoryName)) {
        engine::Debug::LogError(fmt::format(
            "[SAVE] \"{0}\" cannot name a scenario folder: use one folder name without \"/\", \"\\\" or \"..\"",
            directoryName));
        return false;
    }
    currentScenarioName = directoryName;
    const std::string path = ScenarioFilePath::GetTargetScenarioPath(directoryName);
    CheckPathExists(path);
    StartRoutine(_SaveScenarioAtPath(managers, path));
    return true;
}

std::vector<std::string> ScenariosManager::GetScenariosEditorNames() const {
    return ScenarioFilePath::GetScenariosNames();
}

void ScenariosManager::SetScenarioInfo(ScenarioInfo info) {
    // Stored before the event is raised, so listeners that ask for the current scenario get the
    // new one.
    currentScenarioInfo = std::move(info);
    OnScenarioInfoUpdate.Raise();
}

// Does more than its name says: existing content is deleted and an empty folder created, with
// missing parents. Pass only folders whose content may be lost. Failures are logged and not
// returned, so callers carry on regardless.
void ScenariosManager::CheckPathExists(const std::string& path) {
    std::error_code error;
    if (std::filesystem::exists(path, error)) std::filesystem::remove_all(path, error);
    if (error) engine::Debug::LogError(fmt::format("Cannot empty the folder {0}: {1}", path, error.message()));
    std::filesystem::create_directories(path, error);
    if (error) engine::Debug::LogError(fmt::format("Cannot create the folder {0}: {1}", path, error.message()));
}

bool ScenariosManager::IsValidDirectoryName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 3 keeps the NUL in the set; built from the literal alone, the view would
    // end before it. "My..Map" passes, because only the whole names "." and ".." are special,
    // while "a/b" fails.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// The list and the path are taken by value because the routine goes on after its caller has
// returned; references could dangle at the first co_await.
engine::Routine ScenariosManager::_LoadTargetScene(std::vector<IManager*> managers, std::string path,
                                                   SceneLabel sceneToLoad) {
    battleRunning = false;
    // Read by the loading pop-up as it opens, to show which scenario is on its way.
    sceneBeingLoaded_ = sceneToLoad;
    float progress = 0.0f;
    ILoadingPopUps* popUps = GetEngine().FindObjectOfType<ILoadingPopUps>();
    // Two passes add one step per manager each, so 5 managers give a maximum of 10, with the first
    // pass ending at 5. Managers skipped in a pass must still add their step, or the bar would not
    // fill.
    const LoadingPopUpHandle popUp(
        popUps != nullptr ? popUps->ShowLoadingPopUp(2.0f * static_cast<float>(managers.size())) : nullptr);
    co_await engine::NextFrame();

    const SaveLoadManager* saves = SaveLoadManager::Instance();
    const std::string savePath = saves != nullptr ? saves->DataSavePath() : std::string();

    for (IManager* manager : managers) {
        // Caught per manager, so one unreadable file does not keep the others from unloading and
        // reading.
        try {
            UnloadAndReadManager(*manager, path, savePath, sceneToLoad);
        } catch (const std::exception& error) {
            engine::Debug::LogError(fmt::format(
                "{0}!: {1}", error.what(), fmt::format("in {0} ({1})", manager->TypeName(), typeid(error).name())));
        }
        progress += 1.0f;
        popUp.Refresh(progress);
        co_await engine::WaitSeconds(kStepWaitSeconds);
    }
    // A separate pass, so that content is built only after each manager has had its turn to read
    // its state.
    for (IManager* manager : managers) {
        auto* content = dynamic_cast<SaveLoadSystem::IContentLoadable*>(manager);
        if (content != nullptr && manager->HasContentOnScene(sceneToLoad)) content->LoadContent();
        progress += 1.0f;
        popUp.Refresh(progress);
        co_await engine::WaitSeconds(kStepWaitSeconds);
    }

    const ManagersContentSetup* setup = ManagersContentSetup::Instance();
    const int sceneIndex = setup != nullptr ? setup->GetSceneIndexByLabel(sceneToLoad) : -1;
    std::shared_ptr<engine::AsyncOperation> load =
        sceneIndex >= 0 ? GetEngine().GetScenes().LoadSceneAsync(sceneIndex) : nullptr;
    if (load == nullptr) {
        engine::Debug::LogError(fmt::format("ScenariosManager: there is no scene for {0}; the scene stays",
                                            SceneLabelToString(sceneToLoad)));
        // The managers have already been through both passes here. Only the marker is reset;
        // battleRunning stays false, so the abandoned load cannot be kept as a battle.
        sceneBeingLoaded_ = SceneLabel::NO_SET;
        co_return;
    }
    // Holds the switch back until the scene is ready and the short pause has passed. The waits
    // capture the shared pointer by value, which keeps the operation alive while they poll it.
    load->SetAllowSceneActivation(false);
    engine::WaitUntil ready([load] { return load->IsDone() || load->Progress() >= kSceneReadyProgress; });
    co_await ready;
    co_await engine::WaitSeconds(kActivationWaitSeconds);
    load->SetAllowSceneActivation(true);
    co_await engine::NextFixedStep();
    // The battle must not start before the game scene is the active one.
    engine::WaitUntil switched([load] { return load->IsDone(); });
    co_await switched;
    sceneBeingLoaded_ = SceneLabel::NO_SET;

    engine::Debug::Log(CommonExtensions::SetColor(fmt::format("Zaladowano scene {0}", SceneLabelToString(sceneToLoad)),
                                                  engine::Color::Green()));
    if (sceneToLoad == SceneLabel::GAME) {
        // Set before the event, so a listener can already call SaveRunningBattle successfully. A
        // load of the menu leaves it false.
        battleRunning = true;
        OnGameScenarioLoaded.Raise();
    }
}

// Like _LoadTargetScene but without pop-up or game save: managers that are not scenario ones are
// neither saved nor read, and HasContentOnScene is not asked.
engine::Routine ScenariosManager::_LoadScenarioFromEditor(std::vector<IManager*> managers, std::string path) {
    battleRunning = false;
    co_await engine::NextFrame();
    for (IManager* manager : managers) {
        if (auto* content = dynamic_cast<SaveLoadSystem::IContentLoadable*>(manager)) content->UnloadContent();
        if (auto* scenario = dynamic_cast<SaveLoadSystem::IScenarioSaveable*>(manager)) scenario->Load(path);
        co_await engine::NextFrame();
    }
    // Waits for the first loop to finish, so that content is built from the new scenario's state
    // in the managers.
    for (IManager* manager : managers) {
        if (auto* content = dynamic_cast<SaveLoadSystem::IContentLoadable*>(manager)) content->LoadContent();
    }
    const ManagersContentSetup* setup = ManagersContentSetup::Instance();
    const int sceneIndex = setup != nullptr ? setup->GetSceneIndexByLabel(SceneLabel::SCENARIO_EDITOR) : -1;
    if (sceneIndex >= 0) {
        GetEngine().GetScenes().LoadScene(sceneIndex);
    } else {
        engine::Debug::LogError("ScenariosManager: there is no scenario editor scene; the scene stays");
    }
    engine::Debug::Log(
        CommonExtensions::SetColor(fmt::format("Zaladowano scenariusz {0}", path), engine::Color::Green()));
    OnEditorScenarioLoaded.Raise();
    co_await engine::NextFrame();
}

// Clears each manager and lets it set up an empty scenario, one per frame. No scene is loaded and
// no event raised, so this works within the scene that is already open.
engine::Routine ScenariosManager::_InitializeNewScenarioForEditor(std::vector<IManager*> managers) {
    co_await engine::NextFrame();
    for (IManager* manager : managers) {
        if (auto* content = dynamic_cast<SaveLoadSystem::IContentLoadable*>(manager)) content->UnloadContent();
        if (auto* scenario = dynamic_cast<SaveLoadSystem::IScenarioSaveable*>(manager)) scenario->CreateNewScenario();
        co_await engine::NextFrame();
    }
}

// The caller must have prepared the folder with CheckPathExists. As frames pass between managers,
// their files can show slightly different moments.
engine::Routine ScenariosManager::_SaveScenarioAtPath(std::vector<IManager*> managers, std::string path) {
    co_await engine::NextFrame();
    for (IManager* manager : managers) {
        if (auto* scenario = dynamic_cast<SaveLoadSystem::IScenarioSaveable*>(manager)) scenario->Save(path);
        co_await engine::NextFrame();
    }
}

// The same writes as _SaveScenarioAtPath but without a frame in between, so the files of a running
// battle all describe one moment.
void ScenariosManager::SaveScenarioManagers(const std::vector<IManager*>& managers, const std::string& path) {
    for (IManager* manager : managers) {
        if (auto* scenario = dynamic_cast<SaveLoadSystem::IScenarioSaveable*>(manager)) scenario->Save(path);
    }
}

// From here on SaveRunningBattle refuses, so a decided battle does not replace the kept one.
void ScenariosManager::HandleBattleEnded() { battleRunning = false; }

// Exists because the win event carries a time; the value is not needed here, and a win ends the
// battle just as a loss does.
void ScenariosManager::HandleBattleWon(float timeMs) {
    static_cast<void>(timeMs);
    HandleBattleEnded();
}
