#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

// Keeps its rectangle at a width-to-height ratio while it covers the whole parent rectangle,
// centred on it (the overflow is cut off by the window). A picture made for one shape of screen
// then fills any other without being stretched.
class AspectRatioFitter : public Behaviour {
public:
    float aspectRatio = 16.0f / 9.0f;

    // Sizes the rectangle for the parent as it is now; also done every frame.
    void Fit();

protected:
    void Start() override { Fit(); }
    void Update() override { Fit(); }
};

}  // namespace engine
