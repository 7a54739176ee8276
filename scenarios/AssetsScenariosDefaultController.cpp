#include "scenarios/AssetsScenariosDefaultController.h"

#include "engine/Debug.h"

namespace ScenariosSystem::ScenariosAssetsController {

void AssetsScenariosDefaultController::StartLoading() {
    engine::Debug::Log("Default platform scenarios loading.");
    NotifyOnAssetsLoaded();
}

}  // namespace ScenariosSystem::ScenariosAssetsController
