#pragma once

#include <string>

#include "common/RewardType.h"
#include "engine/core/Behaviour.h"
#include "engine/widgets/Image.h"

// The stars a finished scenario earned, under its button in the level select. Star images it
// is not told to light keep the look the template gave them.
class StarsDisplayElement : public engine::Behaviour {
public:
    engine::Image* firstStar = nullptr;
    engine::Image* secondStar = nullptr;
    engine::Image* thirdStar = nullptr;
    // Sprite names (see engine::Image).
    std::string availableStarSprite;
    std::string lockedStarSprite;

    // Shows the widget and lights the first one, two or three stars; ZERO_STARS, or any other
    // value, lights none.
    void SetInfo(RewardType rewardType);

private:
    void Light(engine::Image* star) const;
};
