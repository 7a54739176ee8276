/*
 * Holds a circle's state and keeps its world in step when the circle is destroyed, gains or loses
 * a handler, or is enabled again.
 */
#include "engine/overlaps/CircleShape.h"

#include "engine/overlaps/OverlapWorld.h"

namespace engine {

CircleShape::CircleShape(float x, float y, float radius) : x_(x), y_(y) { SetRadius(radius); }

CircleShape::~CircleShape() {
    if (world_ != nullptr) world_->Remove(this);
}

void CircleShape::SetPosition(float x, float y) {
    x_ = x;
    y_ = y;
}

// NaN fails the comparison too, so it becomes 0.
void CircleShape::SetRadius(float radius) { radius_ = radius > 0.0f ? radius : 0.0f; }

void CircleShape::SetOnOverlapBegin(OverlapHandler handler) {
    const bool had = HasOverlapHandler();
    onOverlapBegin_ = std::move(handler);
    // Replacing one handler with another leaves the count alone; only gaining or losing one
    // changes it.
    if (world_ != nullptr && had != HasOverlapHandler()) world_->handlerCount_ += had ? -1 : 1;
}

void CircleShape::SetEnabled(bool enabled) {
    if (enabled && !enabled_ && world_ != nullptr) world_->Renew(*this);
    enabled_ = enabled;
}

}  // namespace engine
