#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace engine {

class Object;

// The root of a UI tree. Its rectangle is the whole 1920x1080 reference screen, which is
// scaled uniformly into the window (letterboxed on the longer side). Canvases with a higher
// sorting order are drawn, and hit, above the others.
class Canvas : public Behaviour {
public:
    int sortingOrder = 0;

    const Object* WorldCamera() const { return worldCamera_; }
    void SetWorldCamera(const Object* camera) { worldCamera_ = camera; }

    // A window position (pixels, top left origin) on the reference screen.
    static Vector2 ScreenToReference(const Vector2& screenPoint, const Vector2& screenSize);

private:
    const Object* worldCamera_ = nullptr;
};

}  // namespace engine
