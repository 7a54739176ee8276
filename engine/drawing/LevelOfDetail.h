#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Image;

// Below a size on screen, an object and its subtree are drawn as one plain disc: a drawing made
// of many small parts (labels, rings, badges) would be an unreadable blur there and costs a
// draw call per part. The disc has `radius` world units (times the object's scale) and the
// colour of `colorFrom` (or `color` without one); it is drawn when its diameter shows smaller
// than `plainBelowPixels` window pixels.
class LevelOfDetail : public Component {
public:
    float radius = 1.0f;
    float plainBelowPixels = 0.0f;
    Ref<const Image> colorFrom;
    Color color = Color::White();
};

}  // namespace engine
