/*
 * Raises the ready event from inside StartLoading, so it goes out before LoadScenariosFromAssets
 * reaches CacheData.
 */
#include "scenarios/AssetsScenariosDefaultController.h"

#include "engine/core/Debug.h"

namespace ScenariosSystem::ScenariosAssetsController {

void AssetsScenariosDefaultController::StartLoading() {
    engine::Debug::Log("Default platform scenarios loading.");
    NotifyOnAssetsLoaded();
}

}  // namespace ScenariosSystem::ScenariosAssetsController
