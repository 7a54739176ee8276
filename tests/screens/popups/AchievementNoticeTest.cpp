/*
 * Unlocks two achievements in a row and checks that the notices are shown one after the other,
 * each for its own time, with the second kept waiting meanwhile.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/widgets/Text.h"
#include "ui/framework/UITemplates.h"
#include "ui/popups/GameServicesScreens.h"
#include "ui/popups/PopUpManager.h"

namespace {

// Frames of 1/60 s until `seconds` have passed.
void NoticeFrames(engine::Engine& engine, float seconds) {
    // The count is cut to whole frames: 0.5 s gives 30 ticks.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) engine.Tick();
}

TEST(AchievementNoticeTest, EachUnlockIsShownForItsMomentInTurn) {
    engine::Engine engine;
    UITemplates::Register(engine.GetTemplates());
    engine.Instantiate(PopUpManager::kTypeName);
    auto* screens = engine.FindObjectOfType<GameServicesScreens>();
    ASSERT_NE(screens, nullptr);

    screens->ShowAchievementUnlocked("ACHIV_BIG_BANG");
    screens->ShowAchievementUnlocked("ACHIV_TIMES_UP");
    AchievementUnlockedNotice* notice = screens->Notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->IsShown());
    EXPECT_EQ(notice->ShownName(), "ACHIV_BIG_BANG");
    // The notice on screen is not counted as waiting, so two unlocks leave one.
    EXPECT_EQ(notice->WaitingCount(), 1u);

    // The extra tenth of a second carries the test past the change without using up the second
    // notice's time.
    NoticeFrames(engine, notice->shownS + 0.1f);
    EXPECT_TRUE(notice->IsShown());
    EXPECT_EQ(notice->ShownName(), "ACHIV_TIMES_UP") << "the second waited for the first";
    NoticeFrames(engine, notice->shownS + 0.1f);
    EXPECT_FALSE(notice->IsShown());
}

}  // namespace
