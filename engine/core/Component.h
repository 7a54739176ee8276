#pragma once

namespace engine {

class Engine;
class Object;
class Transform;

// A part attached to an object. The object owns its components and sets itself as their owner
// right after construction, so set-up that needs the object belongs in a hook, not in the
// constructor.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& GetObject() const { return *object_; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;

    // The first component of type T on the same object (defined in Object.h).
    template <class T>
    T* GetComponent() const;

protected:
    Component() = default;

private:
    friend class Object;

    Object* object_ = nullptr;
};

}  // namespace engine
