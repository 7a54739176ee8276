#pragma once

namespace SaveLoadSystem {

// State the reset of the player's progress puts back to its start.
class IResettable {
public:
    virtual ~IResettable() = default;

    virtual void ResetGameData() = 0;
};

}  // namespace SaveLoadSystem
