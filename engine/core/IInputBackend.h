#pragma once

namespace engine {

class Engine;

// The input phase of a frame: a backend reads its device events here (and may raise the
// engine's pause and quit notices).
class IInputBackend {
public:
    virtual ~IInputBackend() = default;
    virtual void Poll(Engine& engine) = 0;
};

}  // namespace engine
