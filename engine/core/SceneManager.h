#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/routines/AsyncOperation.h"

namespace engine {

class Engine;

// Scenes by build index (0 start-up, 1 main menu, 2 game, 3 scenario editor, more as needed),
// each a function that builds the scene's objects.
//
// A switch marks every object that does not survive scene changes dead and runs its OnDisable
// and OnDestroy, builds the new scene (its objects get Awake and OnEnable after the whole
// build), then raises OnSceneLoaded. LoadScene switches inside the call; LoadSceneAsync
// switches at the start of a later frame (see AsyncOperation), and several requests are served
// one after another in request order.
class SceneManager {
public:
    using SceneBuilder = std::function<void(Engine&)>;

    explicit SceneManager(Engine& engine);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    bool HasScene(int buildIndex) const;
    int SceneCount() const { return static_cast<int>(scenes_.size()); }

    // An unknown index logs and does nothing.
    void LoadScene(int buildIndex);
    // None (after a log line) for an unknown index.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // The scene loaded last; build index -1 before the first load.
    const Scene& GetActiveScene() const { return active_; }

    Event<const Scene&, LoadSceneMode> OnSceneLoaded;

    // Frame side: advances the oldest pending load.
    void Step();

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };

    bool CheckKnown(int buildIndex) const;
    void Switch(int buildIndex);

    Engine* engine_;
    std::map<int, Entry> scenes_;
    std::deque<std::shared_ptr<AsyncOperation>> pending_;
    Scene active_;
    bool switching_ = false;
};

}  // namespace engine
