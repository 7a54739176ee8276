#pragma once

#include <string>

#include "common/IResettable.h"

namespace SaveLoadSystem {

// A manager whose state belongs to the player and is written to the game-save folder.
// Virtual bases: a scenario-saveable manager reaches this interface along two paths.
class ISaveable : public virtual IResettable {
public:
    virtual bool IsLoaded() const = 0;
    virtual void Save(const std::string& directoryPath) = 0;
    virtual void Load(const std::string& directoryPath) = 0;
};

}  // namespace SaveLoadSystem
