/*
 * Moves the start-up bar each frame from the elapsed time and the preloader's counter.
 */
#include "ui/popups/LoadingScreenView.h"

#include <algorithm>

#include "engine/core/Engine.h"

float LoadingScreenView::Progress(const PreloaderSceneModel& model, float secondsSinceStart) {
    const float wait = std::clamp(secondsSinceStart / PreloaderSceneModel::kStartDelaySeconds, 0.0f, 1.0f);
    // With 4 managers there are 5 steps: halfway through the wait the bar is at 0.5 / 5 = 0.1, and
    // after the wait and 2 managers at 0.6.
    const auto steps = static_cast<float>(model.InitializeManagers.size()) + 1.0f;
    const float done = wait + static_cast<float>(std::max(model.InitializedCounter, 0));
    return std::clamp(done / steps, 0.0f, 1.0f);
}

void LoadingScreenView::Update() {
    elapsed_ += GetEngine().GetTime().deltaTime;
    if (preloader != nullptr && fillBar != nullptr) fillBar->SetFillAmount(Progress(*preloader, elapsed_));
}
