#pragma once

#include "engine/core/Behaviour.h"
#include "engine/widgets/Image.h"
#include "ui/menu/PreloaderSceneModel.h"

// The start-up screen's progress bar. The preloader's start wait counts as one step and each
// initialised manager as one more, so the bar moves during the wait and is full once every
// manager has reported.
class LoadingScreenView : public engine::Behaviour {
public:
    const PreloaderSceneModel* preloader = nullptr;
    engine::Image* fillBar = nullptr;

    // 0..1 after secondsSinceStart of the preloader's life.
    static float Progress(const PreloaderSceneModel& model, float secondsSinceStart);

protected:
    void Update() override;

private:
    float elapsed_ = 0.0f;
};
