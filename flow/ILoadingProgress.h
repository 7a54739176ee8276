#pragma once

// A loading pop-up on screen, told the progress after each step of a scene change.
class ILoadingProgress {
public:
    virtual ~ILoadingProgress() = default;

    // Fills the bar to progressValue / the maximum it was shown with.
    virtual void RefreshPopUp(float progressValue) = 0;
};
