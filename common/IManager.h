#pragma once

#include <string>
#include <string_view>

#include "common/SceneLabel.h"

// What the game manager knows of every manager it creates. Besides the scene membership and the
// display key, a manager names its own class: content (the managers' setup) and the whole-game
// save and reset logs refer to managers by that name.
class IManager {
public:
    virtual ~IManager() = default;

    virtual bool HasContentOnScene(SceneLabel sceneLabel) = 0;
    virtual SceneLabel GetSceneLifeLabel() = 0;
    virtual std::string GetLocalizedKey() = 0;
    virtual void AttachEvents() = 0;

    // The manager's class name, as content writes it ("MapManager").
    virtual std::string_view TypeName() const = 0;
};
