#pragma once

class IManager;

namespace SaveLoadSystem {

// A small record of a manager's state, filled from the manager before it is written.
class IMemento {
public:
    virtual ~IMemento() = default;

    virtual void CreateMemento(IManager& sourceManager) = 0;
};

}  // namespace SaveLoadSystem
