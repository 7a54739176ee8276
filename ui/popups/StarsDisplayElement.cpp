/*
 * Lights the star images a reward stands for, from the highest one down to the first.
 */
#include "ui/popups/StarsDisplayElement.h"

#include "engine/core/Object.h"

void StarsDisplayElement::SetInfo(RewardType rewardType) {
    GetObject().SetActive(true);
    // The cases fall through: TWO_STARS lights the second star, then the first.
    switch (rewardType) {
        case RewardType::THREE_STARS: Light(thirdStar); [[fallthrough]];
        case RewardType::TWO_STARS: Light(secondStar); [[fallthrough]];
        case RewardType::ONE_STAR: Light(firstStar); break;
        case RewardType::ZERO_STARS:
        default: break;
    }
}

void StarsDisplayElement::Light(engine::Image* star) const {
    if (star != nullptr) star->SetSprite(availableStarSprite);
}
