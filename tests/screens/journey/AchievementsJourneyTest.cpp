/*
 * Plays a game from its start up to the fifth win and checks what the player sees of the
 * achievement this unlocks: a brief notice over the win dialog, a count on the leaderboard button
 * in the menu, and a dated row on the achievements page. The steps form one chain, each needing
 * the screen the one before left open. Fatal assertions only return from the helper they stand in,
 * so the calls to such helpers are wrapped in ASSERT_NO_FATAL_FAILURE to stop the test as well.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/widgets/Text.h"
#include "progression/AchievementsManager.h"
#include "screens/journey/JourneyGame.h"
#include "screens/journey/JourneySteps.h"
#include "services/MobileServicesManager.h"
#include "ui/menu/LeaderboardBadge.h"
#include "ui/popups/GameServicesPopUp.h"
#include "ui/popups/GameServicesScreens.h"
#include "ui/popups/WinPopUpController.h"
#include "ui/tutorial/TutorialPopUpController.h"
#include "ui/tutorial/TutorialPopUpModel.h"

namespace {

using journey::JourneyGame;

// Zero-based, so this is the eighth row of the page. The test checks the row's name too, so a
// change in the order of rows shows up as a failure.
constexpr std::size_t kBeginningRow = 7;

// Gives null in three cases alike: no screens object in the scene, no notice on it, or a notice
// that is not showing. Callers can therefore poll it while the scene changes.
const AchievementUnlockedNotice* ShownNotice(JourneyGame& game) {
    const auto* screens = game.engine->FindObjectOfType<GameServicesScreens>();
    const AchievementUnlockedNotice* notice = screens != nullptr ? screens->Notice() : nullptr;
    return notice != nullptr && notice->IsShown() ? notice : nullptr;
}

bool BeginningNoticeShown(JourneyGame& game) {
    const AchievementUnlockedNotice* notice = ShownNotice(game);
    return notice != nullptr && notice->ShownName() == "ACHIV_BEGINNING";
}

// Plays the battle running now to a win, reading a tutorial that greets it on the way.
void WinWithPointer(JourneyGame& game) {
    game.Frames(30);
    // The tutorial is optional: without one as the current pop-up this is null and the battle is
    // played at once.
    if (auto* tutorial = JourneyGame::Current<TutorialPopUpController>()) {
        ASSERT_NO_FATAL_FAILURE(game.ReadTutorialToTheEnd(tutorial->CurrentModel()->CurrentTutorialType()));
    }
    std::string clock;
    ASSERT_NO_FATAL_FAILURE(journey::WinTheBattle(game, clock));
    // On a normal return the win dialog is the current pop-up, which lets the caller use it
    // without a null check.
    ASSERT_TRUE(game.RunUntil([] { return JourneyGame::Current<WinPopUpController>() != nullptr; }, 60 * 5));
}

class AchievementsJourneyTest : public ::testing::TestWithParam<journey::Pointer> {};

TEST_P(AchievementsJourneyTest, TheFifthWinShowsItsNoticeAndTheAchievementsScreenListsIt) {
    journey::PlayerFolders folders;
    JourneyGame game(GetParam());
    ASSERT_NO_FATAL_FAILURE(journey::PlayTheFirstTwoScenarios(game));
    ASSERT_NO_FATAL_FAILURE(journey::LeaveLevelSelect(game));
    journey::MainMenuLvlSelectView* levels = nullptr;
    ASSERT_NO_FATAL_FAILURE(journey::OpenLevelSelect(game, levels));
    ASSERT_NO_FATAL_FAILURE(journey::StartFromLevelSelect(game, *levels, 2));

    // Here index is both the zero-based place of the running battle in the campaign and the number
    // of wins so far. At 2 the third battle runs after two wins; the pass with 4 brings the fifth.
    for (std::size_t index = 2; index < 5; ++index) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(BeginningNoticeShown(game)) << "fewer than five wins";
        ASSERT_NO_FATAL_FAILURE(WinWithPointer(game));
        auto* win = JourneyGame::Current<WinPopUpController>()->WinView();
        // Leaving here keeps the fifth win's dialog open for the checks below, and the lookup of
        // the next scenario goes no further than Campaign()[4].
        if (index == 4) break;
        ASSERT_TRUE(game.RunUntil([win] { return win->nextLvlButton->IsInteractable(); }, 60 * 6));
        ASSERT_NO_FATAL_FAILURE(game.Tap(*win->nextLvlButton));
        const std::string next = journey::Campaign()[index + 1].ScenarioDirectoryName();
        ASSERT_TRUE(game.RunUntil([&next] { return JourneyGame::InBattle(next); }));
    }

    // The fifth win: the notice over the win dialog, with the achievement's name and icon.
    ASSERT_TRUE(game.RunUntil([&game] { return BeginningNoticeShown(game); }, 60 * 8))
        << "shown, after any unlock that came with it";
    const AchievementUnlockedNotice* notice = ShownNotice(game);
    EXPECT_EQ(notice->nameText->GetText(), "Dawn of the Milky Way");
    EXPECT_EQ(journey::TextOfKey(notice->GetObject(), "GUI_ACHIEVEMENT_UNLOCKED"), "Achievement unlocked");
    EXPECT_EQ(notice->icon->Sprite(), AchievementIconSprite("ACHIV_BEGINNING"));
    EXPECT_TRUE(JourneyGame::Seen(*notice->nameText));
    // The notice keeps nothing from the pointer: a tap where it shows reaches what lies under it.
    EXPECT_FALSE(game.OnTop(*notice->nameText, JourneyGame::CentreOf(*notice->nameText)));
    ASSERT_TRUE(game.RunUntil([notice] { return !notice->IsShown(); }, 60 * 5)) << "the notice is short";

    auto* win = JourneyGame::Current<WinPopUpController>()->WinView();
    ASSERT_NO_FATAL_FAILURE(game.Tap(*win->exitButton));
    ASSERT_NO_FATAL_FAILURE(game.ReachMenu());

    // The badge on the leaderboard button counts the unlocks not seen yet.
    ButtonBase* leaderboard = game.Center()->leaderboardButton;
    const auto* badge = leaderboard->GetObject().GetComponent<LeaderboardBadge>();
    ASSERT_NE(badge, nullptr);
    // The fifth win may not be the only thing unlocked by now, so the badge is compared with the
    // client's own count, and the next check asks only for at least one.
    const int unlocked =
        static_cast<int>(MobileServicesManager::Instance()->Services().Client().UnlockedAchievements().size());
    EXPECT_GE(unlocked, 1);
    EXPECT_EQ(badge->NotificationCounter, unlocked);
    EXPECT_TRUE(badge->badge->ActiveInHierarchy());
    EXPECT_EQ(badge->notificationCounterText->GetText(), std::to_string(unlocked));

    // The game's start-up logs the services in; a game whose start-up did not is logged in by
    // the first press, which shows nothing yet.
    const bool loggedIn = MobileServicesManager::Instance()->Services().Client().IsInitialized();
    // The login state is read before this tap because the tap itself may log in, which would hide
    // which of the two paths applies.
    ASSERT_NO_FATAL_FAILURE(game.Tap(*leaderboard));
    game.Frames(30);
    if (!loggedIn) {
        EXPECT_EQ(JourneyGame::Current<GameServicesPopUpController>(), nullptr);
        ASSERT_NO_FATAL_FAILURE(game.Tap(*leaderboard));
    }
    ASSERT_TRUE(game.RunUntil([] { return JourneyGame::Current<GameServicesPopUpController>() != nullptr; }, 60));
    game.Frames(30);
    auto* screen = JourneyGame::Current<GameServicesPopUpController>();
    EXPECT_EQ(screen->CurrentPage(), GameServicesPopUpController::Page::Leaderboard);
    EXPECT_FALSE(badge->badge->ActiveInHierarchy()) << "the screens were opened";
    GameServicesPopUpView* view = screen->ServicesView();
    EXPECT_NE(view->recordStarsText->GetText().find("\u2605"), std::string::npos) << "the stars of the wins";

    ASSERT_NO_FATAL_FAILURE(game.Tap(*view->achievementsTab));
    game.Frames(20);
    // Fatal, because the checks below index rows 5 and 7 directly.
    ASSERT_EQ(view->rows.size(), AchievementsManager::kAchievementsCount);
    EXPECT_TRUE(view->achievementsPage->ActiveInHierarchy());
    const GameServicesPopUpView::AchievementRow& beginning = view->rows[kBeginningRow];
    EXPECT_EQ(beginning.name->GetText(), "Dawn of the Milky Way");
    EXPECT_EQ(beginning.description->GetText(), "Finish 5 scenarios.");
    // The date depends on the day of the run, so the check is only that the locked text is gone.
    EXPECT_NE(beginning.date->GetText(), "Locked") << "its date of unlock";
    EXPECT_TRUE(JourneyGame::Seen(*beginning.name));
    EXPECT_EQ(view->rows[5].date->GetText(), "Locked") << "Master of the Universe is still ahead";

    ASSERT_NO_FATAL_FAILURE(game.Tap(*view->closeButton));
    ASSERT_TRUE(game.RunUntil([] { return JourneyGame::Current<GameServicesPopUpController>() == nullptr; }, 60));
}

INSTANTIATE_TEST_SUITE_P(Pointers, AchievementsJourneyTest, journey::Pointers(), journey::PointerName);

}  // namespace
