/*
 * Derives world placement from local values by recursing through the owners' parents up to the
 * root. Nothing is cached, so a moved or rescaled ancestor shows in the next call, at the cost of
 * walking the chain each time.
 */
#include "engine/core/Transform.h"

#include "engine/core/Object.h"

namespace engine {

Transform* Transform::Parent() const {
    Object* parent = owner_->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    if (parent == nullptr) return localPosition_;
    // With the parent at x 10 and scale 2, a local x of 3 gives 16.
    return parent->Position() + Vector3::Scale(parent->LossyScale(), localPosition_);
}

void Transform::SetPosition(const Vector3& position) {
    const Transform* parent = Parent();
    if (parent == nullptr) {
        localPosition_ = position;
        return;
    }
    // Inverts Position: a world x of 16 under that parent gives (16 - 10) / 2 = 3.
    const Vector3 offset = position - parent->Position();
    const Vector3 scale = parent->LossyScale();
    if (scale.x != 0.0f) localPosition_.x = offset.x / scale.x;
    if (scale.y != 0.0f) localPosition_.y = offset.y / scale.y;
    if (scale.z != 0.0f) localPosition_.z = offset.z / scale.z;
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    if (parent == nullptr) return localScale_;
    return Vector3::Scale(parent->LossyScale(), localScale_);
}

}  // namespace engine
