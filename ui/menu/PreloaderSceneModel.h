#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/IInitializable.h"
#include "engine/routines/Routine.h"
#include "ui/framework/UIModel.h"

// The start-up scene's logic: after a short wait it initialises the platform-facing managers
// one per frame and, once every one of them has reported ready, has the main menu loaded.
//
// The managers are the initialisable ones among the game manager's Managers, in list order
// (the scenario-package manager first, as content lists it), then the mobile-services manager,
// made here when there is none; its report waits for the consent (Initialize).
class PreloaderSceneModel : public UIModel {
public:
    static constexpr float kStartDelaySeconds = 2.0f;

    std::vector<IInitializable*> InitializeManagers;
    int InitializedCounter = 0;

    void Initialize() override;
    void HandleManagerInitialized();
    void LoadNextScene();

protected:
    void OnDestroy() override;

private:
    engine::Routine _InitializeManagers();
    bool nextSceneRequested_ = false;
};
