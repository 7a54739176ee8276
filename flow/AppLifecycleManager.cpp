/*
 * Reacts to the engine's pause and quit events by asking the game manager for a background save.
 * Both events and the deactivation path end in SaveInValidScene, and two flags keep repeated
 * notices from saving again.
 */
#include "flow/AppLifecycleManager.h"

#include "engine/core/Engine.h"
#include "flow/GameManager.h"

bool AppLifecycleManager::CheckValidScene(SceneLabel scene) {
    return scene == SceneLabel::MAIN_MENU || scene == SceneLabel::GAME;
}

void AppLifecycleManager::OnApplicationPause(bool pause) {
    if (!pause) {
        pauseSaved_ = false;
        return;
    }
    if (pauseSaved_) return;
    // Set whether or not the scene allows a save; only a resume clears it.
    pauseSaved_ = true;
    SaveInValidScene();
}

void AppLifecycleManager::OnApplicationQuit() {
    if (shutdownSaved_) return;
    shutdownSaved_ = true;
    SaveInValidScene();
}

void AppLifecycleManager::OnEnable() {
    ManagerSingletonBase::OnEnable();
    // Enabling again starts a new run, so its shutdown may save once more.
    shutdownSaved_ = false;
    GetEngine().OnApplicationPause.Subscribe<&AppLifecycleManager::OnApplicationPause>(this);
    GetEngine().OnApplicationQuit.Subscribe<&AppLifecycleManager::OnApplicationQuit>(this);
}

void AppLifecycleManager::OnDisable() {
    ManagerSingletonBase::OnDisable();
    GetEngine().OnApplicationPause.Unsubscribe<&AppLifecycleManager::OnApplicationPause>(this);
    GetEngine().OnApplicationQuit.Unsubscribe<&AppLifecycleManager::OnApplicationQuit>(this);
    // Called directly, since the subscription is already gone; after a quit notice shutdownSaved_
    // makes this a no-op.
    OnApplicationQuit();
}

void AppLifecycleManager::SaveInValidScene() {
    GameManager* game = GameManager::Instance();
    // The player's files are flushed in the background; quitting waits for them (the save
    // manager does, when it goes).
    if (game != nullptr && CheckValidScene(game->ActualSetScene())) game->SaveGameInBackground();
}
