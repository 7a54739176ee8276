/*
 * Runs the start-up hooks in a fixed order and raises the ready event.
 */
#include "scenarios/AssetsScenariosController.h"

void AssetsScenariosController::LoadScenariosFromAssets() {
    Initialize();
    if (CanLoadFromAssets()) StartLoading();
    CacheData();
}

void AssetsScenariosController::NotifyOnAssetsLoaded() { OnAssetsLoaded.Raise(); }
