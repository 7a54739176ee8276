#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"

class UILayoutFiles;

// The game's scenes as build functions: the start-up scene (build index 0: the game manager, the
// preloader and the loading screen), the main menu (the carousel of its three screens), the
// game scene (the battle's camera, star field and interface) and
// the scenario editor at the build indices the managers' content setup gives them.
class GameScenes {
public:
    static constexpr int kStartupSceneIndex = 0;
    // Where the battle's camera starts: the top panel covers the top of the screen, so the map's
    // centre sits in the middle of the rest.
    static constexpr float kGameCameraY = 1.8f;

    // Registers the game's templates and scenes with the engine; see GameTemplates for drawings.
    static void Register(engine::Engine& engine, bool battleDrawings = true,
                         std::shared_ptr<UILayoutFiles> layouts = {});

    // The scenario to play as soon as the start-up is over, instead of the menu; empty for none.
    // Taken by the first menu scene that is built; with one that is unknown the menu stays.
    static void SetStartScenario(std::string folder);
    static const std::string& StartScenario();

private:
    static void BuildStartupScene(engine::Engine& engine);
    static void BuildMenuScene(engine::Engine& engine);
};
