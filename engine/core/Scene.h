#pragma once

#include <string>

namespace engine {

// A loaded scene as the scene-loaded notice reports it.
struct Scene {
    int buildIndex = -1;
    std::string name;

    bool IsValid() const { return buildIndex >= 0; }
};

// How a scene was loaded; the game only ever replaces the current scene.
enum class LoadSceneMode { Single };

}  // namespace engine
