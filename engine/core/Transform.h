#pragma once

#include "engine/core/Vector3.h"

namespace engine {

class Object;

// Placement of an object relative to its parent: a local position and a local scale. The world
// position is the parent's world position plus the local position scaled by the parent's world
// scale; there is no rotation, which the game's 2D drawings and panels never need.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& GetObject() const { return *owner_; }
    Transform* Parent() const;

    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position) { localPosition_ = position; }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale) { localScale_ = scale; }

    Vector3 Position() const;
    // Moves the object so that its world position becomes `position`; a parent with a zero
    // scale component leaves that component of the local position as it is.
    void SetPosition(const Vector3& position);
    Vector3 LossyScale() const;

private:
    Object* owner_;
    Vector3 localPosition_;
    Vector3 localScale_ = Vector3::One();
};

}  // namespace engine
