#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class OverlapWorld;

// A circle that takes part in the overlap step of the world it is added to. It points back at
// whatever owns it (a drawing, a model object) through Owner() and an int Layer() that tells
// the owner's kind, so a handler can tell what it met. Not copyable: the world keeps its address.
class CircleShape {
public:
    using OverlapHandler = std::function<void(CircleShape& other)>;

    CircleShape() = default;
    CircleShape(float x, float y, float radius);
    // Leaves its world, which may be in the middle of a step; see OverlapWorld.
    ~CircleShape();
    CircleShape(const CircleShape&) = delete;
    CircleShape& operator=(const CircleShape&) = delete;

    float X() const { return x_; }
    float Y() const { return y_; }
    void SetPosition(float x, float y);
    float Radius() const { return radius_; }
    // A negative radius is taken as 0 (a point).
    void SetRadius(float radius);

    // A disabled shape overlaps nothing; enabling it again makes its overlaps new ones.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    void* Owner() const { return owner_; }
    template <class T>
    T* OwnerAs() const {
        return static_cast<T*>(owner_);
    }
    void SetOwner(void* owner) { owner_ = owner; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // Called once when an overlap with `other` begins.
    void SetOnOverlapBegin(OverlapHandler handler);
    bool HasOverlapHandler() const { return static_cast<bool>(onOverlapBegin_); }

    OverlapWorld* World() const { return world_; }

private:
    friend class OverlapWorld;

    float x_ = 0.0f;
    float y_ = 0.0f;
    float radius_ = 0.0f;
    bool enabled_ = true;
    int layer_ = 0;
    void* owner_ = nullptr;
    OverlapHandler onOverlapBegin_;

    // Kept by the world: where the shape sits in its list, and the identity its overlaps are
    // remembered by (renewed when it is added or enabled again).
    OverlapWorld* world_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t serial_ = 0;
};

}  // namespace engine
