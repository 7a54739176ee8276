#pragma once

#include "engine/core/Engine.h"

// The game's scenes as build functions: the start-up scene (build index 0: the game manager and
// the preloader) and the main menu, game and scenario editor at the build indices the managers'
// content setup gives them. The game scene holds the battle's camera and interface; the menu
// and the editor scenes are empty.
class GameScenes {
public:
    static constexpr int kStartupSceneIndex = 0;

    // Registers the game's templates and scenes with the engine; see GameTemplates for drawings.
    static void Register(engine::Engine& engine, bool battleDrawings = true);
};
