#pragma once

namespace engine {

class Engine;

// The drawing phase of a frame. A renderer only reads the scene; it never changes it.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void Draw(const Engine& engine) = 0;
};

}  // namespace engine
