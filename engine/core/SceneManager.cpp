/*
 * Keeps the scene builders by index and replaces the current scene, either inside LoadScene or
 * from a queue that Step serves from the front. Both paths end in Switch, which tears down the old
 * objects, runs the builder and raises OnSceneLoaded. While switching_ is set, LoadScene queues
 * its request instead of starting a second switch inside the first.
 */
#include "engine/core/SceneManager.h"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(&engine) {}

void SceneManager::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    if (buildIndex < 0) {
        Debug::LogError(fmt::format("Scene {0} needs a build index of 0 or more, got {1}", name, buildIndex));
        return;
    }
    if (scenes_.contains(buildIndex)) {
        Debug::LogWarning(fmt::format("Scene build index {0} registered twice; {1} replaces {2}", buildIndex, name,
                                      scenes_[buildIndex].name));
    }
    // Replacing an entry leaves the scene already built from it alone; the new builder runs at the
    // next switch to this index.
    scenes_[buildIndex] = Entry{std::move(name), std::move(builder)};
}

bool SceneManager::HasScene(int buildIndex) const { return scenes_.contains(buildIndex); }

void SceneManager::LoadScene(int buildIndex) {
    if (!CheckKnown(buildIndex)) return;
    if (switching_) {
        // A scene's own build asked for another scene: finish this one first.
        Debug::LogWarning(
            fmt::format("Scene {0} requested while a scene is being built; it loads next frame", buildIndex));
        pending_.push_back(std::make_shared<AsyncOperation>(buildIndex));
        return;
    }
    Switch(buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!CheckKnown(buildIndex)) return nullptr;
    auto operation = std::make_shared<AsyncOperation>(buildIndex);
    pending_.push_back(operation);
    return operation;
}

void SceneManager::Step() {
    if (pending_.empty()) return;
    const std::shared_ptr<AsyncOperation> operation = pending_.front();
    if (operation->progress_ < 0.9f) operation->progress_ = 0.9f;
    // An operation that may not activate yet stays at the front with progress 0.9 and holds back
    // the requests behind it.
    if (!operation->allowSceneActivation_) return;
    // Removed before the switch, so requests made during the build queue up behind the remaining
    // ones; the local pointer keeps the operation alive.
    pending_.pop_front();
    Switch(operation->buildIndex_);
    operation->progress_ = 1.0f;
    operation->done_ = true;
    operation->OnCompleted.Raise();
}

bool SceneManager::CheckKnown(int buildIndex) const {
    if (scenes_.contains(buildIndex)) return true;
    Debug::LogError(fmt::format("Scene build index {0} is not registered", buildIndex));
    return false;
}

// The index must be registered, since at() throws otherwise; both public load calls check it
// first.
void SceneManager::Switch(int buildIndex) {
    // Copied: the builder may register scenes while it runs.
    const Entry entry = scenes_.at(buildIndex);
    ObjectRegistry& objects = engine_->GetObjects();
    // Set before the teardown, so a LoadScene from an OnDisable or OnDestroy hook is queued too.
    switching_ = true;
    objects.TearDownSceneObjects();
    active_ = Scene{buildIndex, entry.name};
    objects.BeginBuild();
    try {
        if (entry.builder) entry.builder(*engine_);
    } catch (const std::exception& error) {
        Debug::LogError(fmt::format("Scene {0} failed while building: {1}", entry.name, error.what()));
    }
    // Also reached after a caught exception, to balance BeginBuild; what was built before the
    // failure stays and the scene still counts as loaded.
    objects.EndBuild();
    // Cleared before the event, so a listener that calls LoadScene switches at once.
    switching_ = false;
    OnSceneLoaded.Raise(active_, LoadSceneMode::Single);
}

}  // namespace engine
