#pragma once

namespace SaveLoadSystem {

// A manager that builds its scene content in LoadContent and drops it in UnloadContent.
class IContentLoadable {
public:
    virtual ~IContentLoadable() = default;

    virtual void LoadContent() = 0;
    virtual void UnloadContent() = 0;
};

}  // namespace SaveLoadSystem
