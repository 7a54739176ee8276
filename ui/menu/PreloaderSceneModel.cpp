#include "ui/menu/PreloaderSceneModel.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/routines/RoutineWaits.h"
#include "flow/GameManager.h"
#include "services/MobileServicesManager.h"

void PreloaderSceneModel::Initialize() {
    UIModel::Initialize();
    InitializeManagers.clear();
    InitializedCounter = 0;
    // Taken in the order of the managers' list. The scenario-package manager (StreamingAssetsManager)
    // must come first, so the shipped scenarios are in place before anything else starts: content
    // lists it right after the lifecycle manager, ahead of every other initialisable manager. The
    // mobile-services manager is not in that list: it is made here, on its accessor, and comes last.
    if (GameManager* game = GameManager::Instance()) {
        for (IManager* manager : game->Managers()) {
            if (auto* initializable = dynamic_cast<IInitializable*>(manager))
                InitializeManagers.push_back(initializable);
        }
    }
    if (MobileServicesManager* services = MobileServicesManager::Instance()) {
        if (std::find(InitializeManagers.begin(), InitializeManagers.end(), services) == InitializeManagers.end())
            InitializeManagers.push_back(services);
    }
    StartRoutine(_InitializeManagers());
}

void PreloaderSceneModel::HandleManagerInitialized() {
    ++InitializedCounter;
    if (InitializedCounter == static_cast<int>(InitializeManagers.size())) LoadNextScene();
}

void PreloaderSceneModel::LoadNextScene() {
    if (nextSceneRequested_) return;
    nextSceneRequested_ = true;
    if (GameManager* game = GameManager::Instance()) {
        game->LoadMenuScene();
    } else {
        engine::Debug::LogError("Preloader: there is no GameManager to load the main menu");
    }
}

void PreloaderSceneModel::OnDestroy() {
    subscriptions.Clear();
    UIModel::OnDestroy();
}

engine::Routine PreloaderSceneModel::_InitializeManagers() {
    co_await engine::WaitSeconds(kStartDelaySeconds);
    if (InitializeManagers.empty()) {
        LoadNextScene();
        co_return;
    }
    // Copied: a report may come while this walks the list.
    const std::vector<IInitializable*> managers = InitializeManagers;
    for (IInitializable* manager : managers) {
        subscriptions.Add<&PreloaderSceneModel::HandleManagerInitialized>(manager->OnInitialized, this);
        bool failed = false;
        try {
            manager->Initialize();
        } catch (const std::exception& error) {
            engine::Debug::LogError(fmt::format("INIT ERROR! msg: {0}", error.what()));
            failed = true;
        } catch (...) {
            engine::Debug::LogError(fmt::format("INIT ERROR! msg: {0}", "unknown error"));
            failed = true;
        }
        // A manager that failed still counts as done, so the start goes on.
        if (failed) HandleManagerInitialized();
        co_await engine::NextFrame();
    }
}
