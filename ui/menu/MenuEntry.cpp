/*
 * Sends the player from the menu scene into a requested battle. Start launches the Enter routine,
 * which waits for the loading pop-up to go, takes the folder name out of startScenario, has
 * IsPlayableScenario check it and passes it to the GameManager. Every early exit leaves the menu
 * as it is.
 */
#include "ui/menu/MenuEntry.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/routines/RoutineWaits.h"
#include "flow/GameManager.h"
#include "scenarios/ScenarioFilePath.h"
#include "scenarios/ScenariosContentSettings.h"
#include "scenarios/ScenariosManager.h"
#include "ui/popups/LoadingPopUpController.h"
#include "ui/popups/PopUpManager.h"

bool MenuEntry::IsPlayableScenario(const std::string& folder) {
    // The name check runs first, so the catalogue is asked only about well-formed names. Comparing
    // the returned directory with the folder rejects an answer that describes some other scenario.
    if (!ScenariosManager::IsValidDirectoryName(folder) ||
        ScenariosContentSettings::Instance().GetScenarioInfoByDirectory(folder).ScenarioDirectoryName() != folder) {
        engine::Debug::LogWarning(fmt::format(
            "Start scenario \"{0}\" is not one of the official scenarios; staying in the main menu", folder));
        return false;
    }
    std::error_code error;
    const std::string path = ScenarioFilePath::GetTargetScenarioPath(folder);
    // With the error_code overload a file system failure gives false instead of an exception, so
    // it ends in the same warning as a missing folder.
    if (!std::filesystem::is_directory(path, error)) {
        engine::Debug::LogWarning(
            fmt::format("Start scenario \"{0}\" has no files at {1}; staying in the main menu", folder, path));
        return false;
    }
    return true;
}

void MenuEntry::Start() { StartRoutine(Enter()); }

engine::Routine MenuEntry::Enter() {
    engine::WaitUntil loaded([] {
        const PopUpManager* popUps = PopUpManager::Instance();
        // No PopUpManager counts as nothing displayed; otherwise the routine would wait for as
        // long as there is none.
        return popUps == nullptr || !popUps->IsPopUpDisplayed<LoadingPopUpController>();
    });
    co_await loaded;
    co_await engine::NextFrame();

    if (startScenario.empty()) co_return;
    // Taking the name empties the field, so a later run of Enter does not start the same scenario
    // again.
    const std::string folder = std::exchange(startScenario, std::string());
    GameManager* game = GameManager::Instance();
    if (game == nullptr) {
        engine::Debug::LogError("MenuEntry: there is no GameManager to start a scenario");
        co_return;
    }
    if (!IsPlayableScenario(folder)) co_return;
    engine::Debug::Log(fmt::format("Starting the scenario {0} as asked at start-up", folder));
    game->LoadGameScene(folder, false);
}
