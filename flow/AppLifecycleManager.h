#pragma once

#include <string_view>

#include "common/ManagerSingletonBase.h"
#include "common/SceneLabel.h"

// Saves the player's progress when the application goes to the background or shuts down while
// the main menu or the game scene is active.
//
// Once per event: a pause saves once, and a repeated pause report before the resume is the same
// event. The shutdown saves on the quit notice, while every manager is still reachable; the
// deactivation that follows it is the same shutdown and saves nothing more. A deactivation
// without a quit notice (the object switched off while the game runs) saves too. A pause
// followed by a shutdown are two events and save twice.
class AppLifecycleManager : public ManagerSingletonBase<AppLifecycleManager> {
public:
    static constexpr std::string_view kTypeName = "AppLifecycleManager";

    static bool CheckValidScene(SceneLabel scene);

    void OnApplicationPause(bool pause);
    void OnApplicationQuit();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SaveInValidScene();

    bool pauseSaved_ = false;
    bool shutdownSaved_ = false;
};
