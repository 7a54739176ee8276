#pragma once

#include "engine/core/Event.h"

namespace engine {

// A scene load in progress (SceneManager::LoadSceneAsync). Progress reaches 0.9 on the frame
// after the request, when the scene is ready; it holds there while activation is not allowed,
// and the switch happens at the start of the first frame that finds it allowed, after which
// progress is 1 and the operation is done.
class AsyncOperation {
public:
    explicit AsyncOperation(int buildIndex) : buildIndex_(buildIndex) {}
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    int BuildIndex() const { return buildIndex_; }
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

    // Raised once the scene has been switched and its notice sent.
    Event<> OnCompleted;

private:
    friend class SceneManager;

    int buildIndex_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowSceneActivation_ = true;
};

}  // namespace engine
