#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

class Object;

// The root of a UI tree. Its rectangle is the whole 1920x1080 reference screen, which is
// scaled uniformly into the window (letterboxed on the longer side) and drawn only inside that
// box. A canvas that fills the window keeps the same scale but spans the whole window, bands
// included: its children anchor to the window's edges and it is drawn everywhere (a HUD on a
// wide screen, a menu's sky). Canvases with a higher sorting order are drawn, and hit, above the
// others.
class Canvas : public Behaviour {
public:
    int sortingOrder = 0;
    bool fillWindow = false;

    const Object* WorldCamera() const { return worldCamera_; }
    void SetWorldCamera(const Object* camera) { worldCamera_ = camera; }

    // A window position (pixels, top left origin) on the reference screen.
    static Vector2 ScreenToReference(const Vector2& screenPoint, const Vector2& screenSize);
    // The window's whole area on the reference screen: the reference rectangle grown by the
    // bands (its corners are outside 0..1920 x 0..1080 when the window is not 16:9).
    static UIRect WindowArea(const Vector2& screenSize);
    // The rectangle this canvas's root spans: the window's area when it fills the window, else
    // the reference screen.
    UIRect RootArea() const;

private:
    const Object* worldCamera_ = nullptr;
};

}  // namespace engine
