#include "scenarios/StreamingAssetsManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "flow/StaleTemporaryFiles.h"
#include "scenarios/AssetsScenariosAndroidController.h"

void StreamingAssetsManager::Initialize() {
    // The first step of start-up on disk, before the scenarios root is looked at or replaced.
    StaleTemporaryFiles::RemoveFromGameFolders();
    if (scenariosController_ == nullptr) {
        engine::Debug::LogError(
            "StreamingAssetsManager was initialised before its object was created; nothing to load");
        OnInitialized.Raise();
        return;
    }
    if (!scenariosController_->CanLoadFromAssets()) {
        OnInitialized.Raise();
        return;
    }
    scenariosController_->OnAssetsLoaded.Subscribe<&StreamingAssetsManager::HandleAssetsLoaded>(this);
    scenariosController_->LoadScenariosFromAssets();
}

void StreamingAssetsManager::Awake() {
    ManagerSingletonBase::Awake();
    // The extracting controller serves every platform the game builds for.
    scenariosController_ =
        AssetsScenariosController::Create<ScenariosSystem::ScenariosAssetsController::AssetsScenariosAndroidController>(
            &GetObject());
}

void StreamingAssetsManager::HandleAssetsLoaded() {
    scenariosController_->OnAssetsLoaded.Unsubscribe<&StreamingAssetsManager::HandleAssetsLoaded>(this);
    OnInitialized.Raise();
}
