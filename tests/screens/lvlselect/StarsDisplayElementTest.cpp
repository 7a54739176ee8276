/*
 * Runs a StarsDisplayElement on a small engine and reads back which sprite each of its three stars
 * shows after SetInfo. Each test builds a fresh hidden widget whose stars start with a sprite that
 * is neither the lit nor the locked one, so a star left alone can be told from one that was set.
 */
#include <array>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/widgets/Image.h"
#include "ui/popups/StarsDisplayElement.h"

namespace {

constexpr const char* kLitStar = "Stars/Lit";
constexpr const char* kTemplateStar = "Stars/AsMade";

// Three star images in the template's look, on a hidden widget.
struct StarsWidget {
    StarsWidget() {
        engine::Object* object = engine.CreateObject("Stars");
        stars = object->AddComponent<StarsDisplayElement>();
        stars->availableStarSprite = kLitStar;
        stars->lockedStarSprite = "Stars/Locked";
        for (engine::Image** slot : {&stars->firstStar, &stars->secondStar, &stars->thirdStar}) {
            *slot = engine.CreateObject("Star", object)->AddComponent<engine::Image>();
            (*slot)->SetSprite(kTemplateStar);
        }
        // Hidden before the test starts, so finding it active afterwards proves that SetInfo
        // showed it.
        object->SetActive(false);
    }
    std::array<std::string, 3> Sprites() const {
        return {stars->firstStar->Sprite(), stars->secondStar->Sprite(), stars->thirdStar->Sprite()};
    }

    // Must live as long as the widget, since stars points to a component created in this engine.
    engine::Engine engine;
    StarsDisplayElement* stars = nullptr;
};

struct StarsCase {
    const char* name;
    RewardType reward;
    // Expected state from the first star to the third; false means the template sprite is still
    // there, not the locked one.
    std::array<bool, 3> lit;
};

void PrintTo(const StarsCase& tested, std::ostream* out) { *out << tested.name; }

class StarsDisplayElementTest : public ::testing::TestWithParam<StarsCase> {};

TEST_P(StarsDisplayElementTest, ShowsTheWidgetAndLightsTheFirstStarsOfTheReward) {
    const StarsCase& tested = GetParam();
    StarsWidget widget;
    widget.stars->SetInfo(tested.reward);
    EXPECT_TRUE(widget.stars->GetObject().ActiveSelf());
    const std::array<std::string, 3> sprites = widget.Sprites();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        EXPECT_EQ(sprites[i], tested.lit[i] ? kLitStar : kTemplateStar) << "star " << i + 1;
    }
}

// Values outside the four rewards act like zero stars: the widget is shown, yet no sprite changes.
// The case names become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Rewards, StarsDisplayElementTest,
    ::testing::Values(StarsCase{"ZeroStarsChangesNothing", RewardType::ZERO_STARS, {false, false, false}},
                      StarsCase{"OneStar", RewardType::ONE_STAR, {true, false, false}},
                      StarsCase{"TwoStars", RewardType::TWO_STARS, {true, true, false}},
                      StarsCase{"ThreeStars", RewardType::THREE_STARS, {true, true, true}},
                      StarsCase{"AnUnknownValueChangesNothing", static_cast<RewardType>(7), {false, false, false}},
                      StarsCase{"ANegativeValueChangesNothing", static_cast<RewardType>(-1), {false, false, false}}),
    [](const ::testing::TestParamInfo<StarsCase>& info) { return std::string(info.param.name); });

// ONE_STAR touches only the first star, so the second and third keep the lit sprite from the
// earlier call.
TEST(StarsDisplayElementRepeatTest, FewerStarsLaterLeaveTheStarsLitBeforeAsTheyAre) {
    StarsWidget widget;
    widget.stars->SetInfo(RewardType::THREE_STARS);
    widget.stars->SetInfo(RewardType::ONE_STAR);
    EXPECT_EQ(widget.Sprites(), (std::array<std::string, 3>{kLitStar, kLitStar, kLitStar}));
}

}  // namespace
