#pragma once

#include <string_view>

#include "flow/CameraManagerMemento.h"
#include "common/SingletonScenarioSaveableManager.h"

// The battle camera's manager. For now it is the scenario-saveable manager with its empty
// memento, so every scenario holds the camera's file; panning and zooming the map come with
// the game window.
class CameraManager : public SingletonScenarioSaveableManager<CameraManager, CameraManagerMemento> {
public:
    static constexpr std::string_view kTypeName = "CameraManager";

    // The saved state is empty: a loaded scenario keeps the camera as the scene sets it.
    void LoadManager(CameraManagerMemento& memento) override { static_cast<void>(memento); }
};
