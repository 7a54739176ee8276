/*
 * Checks achievements and leaderboard scores from the controller down to the JSON file in which
 * the local client keeps them. Most tests build a GameServicesController over a file in a scratch
 * folder, act on it and read the state back through Client(). A second controller over the same
 * file plays the part of a restarted game. Notices and screens are seen through a probe component
 * in the engine, and further tests go through the manager and through a reset of the saves.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "flow/SaveLoadManager.h"
#include "services/GameServicesController.h"
#include "services/IGameServicesScreens.h"
#include "services/LocalGameServicesClient.h"
#include "services/MobileServicesManager.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Returns an empty string when the file cannot be opened, so a comparison with expected text fails
// rather than throws.
std::string GameServicesFileText(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Stands in for the window's screens and counts what was asked of them.
class ScreensProbe : public engine::Behaviour, public IGameServicesScreens {
public:
    int achievementsShown = 0;
    int leaderboardsShown = 0;
    // Holds just the latest notice. A test clears it before the next unlock to tell a repeated
    // notice from none.
    std::string lastNotice;
    void ShowAchievementsScreen() override { ++achievementsShown; }
    void ShowLeaderboardScreen(const std::string&) override { ++leaderboardsShown; }
    void ShowAchievementUnlocked(const std::string& name) override { lastNotice = name; }
};

class GameServicesTest : public ::testing::Test {
protected:
    fs::path File() const { return folder / "GameServices.json"; }
    // Every call reads and writes the same File(), so what one controller saved is there for the
    // next. The controller owns its client.
    std::unique_ptr<GameServicesController> NewController() {
        return std::make_unique<GameServicesController>(std::make_unique<LocalGameServicesClient>(File()));
    }

    // Declared before the engine and so destroyed after it: the folder is still there while the
    // engine's objects go away.
    ScratchFolder folder;
    engine::Engine engine;
};

TEST_F(GameServicesTest, AScoreIsTruncatedAndTheBestKept) {
    auto services = NewController();
    services->Initialize();
    // The fraction is cut off, not rounded: 12.9 is stored as 12. The lower score of 3 then leaves
    // the 12 in place.
    services->ReportScoreForSpecificLeaderboard(12.9f, GameServicesController::kLeaderboardName);
    EXPECT_EQ(services->Client().Score(GameServicesController::kLeaderboardName), 12);
    services->ReportScoreForSpecificLeaderboard(3.0f, GameServicesController::kLeaderboardName);
    EXPECT_EQ(services->Client().Score(GameServicesController::kLeaderboardName), 12);
}

TEST_F(GameServicesTest, AScoreBeforeLoginIsNotReported) {
    auto services = NewController();
    services->ReportScoreForSpecificLeaderboard(4.0f, GameServicesController::kLeaderboardName);
    // An absent score differs from a score of 0, so the check is on has_value.
    EXPECT_FALSE(services->Client().Score(GameServicesController::kLeaderboardName).has_value());
}

TEST_F(GameServicesTest, TheScreensBeforeLoginStartItAndShowNothing) {
    auto* screens = engine.CreateObject("Screens")->AddComponent<ScreensProbe>();
    auto services = NewController();
    // The first request only logs in; the same request made again then shows the screen.
    services->ShowLederboard();
    EXPECT_EQ(screens->leaderboardsShown, 0);
    EXPECT_TRUE(services->Client().IsInitialized());
    services->ShowLederboard();
    EXPECT_EQ(screens->leaderboardsShown, 1);

    // Login belongs to the client, not to the file: a new controller over the same file starts
    // logged out, although the first one has logged in.
    auto fresh = NewController();
    fresh->ShowAchievementsUI();
    EXPECT_EQ(screens->achievementsShown, 0);
    EXPECT_TRUE(fresh->Client().IsInitialized());
}

TEST_F(GameServicesTest, TheFirstUnlockShowsItsNoticeOnce) {
    auto* screens = engine.CreateObject("Screens")->AddComponent<ScreensProbe>();
    auto services = NewController();
    services->UnlockAchievement("ACHIV_BIG_BANG");
    EXPECT_EQ(screens->lastNotice, "ACHIV_BIG_BANG");
    screens->lastNotice.clear();
    services->UnlockAchievement("ACHIV_BIG_BANG");
    EXPECT_EQ(screens->lastNotice, "");
}

TEST_F(GameServicesTest, UnlocksAndScoresSurviveARestart) {
    {
        // The block destroys the first controller before the second one reads the file. There is
        // no Flush, so the data must be on disk by the end of the block.
        auto services = NewController();
        services->Initialize();
        services->UnlockAchievement("ACHIV_BEGINNING");
        services->ReportScoreForSpecificLeaderboard(5.0f, GameServicesController::kLeaderboardName);
    }
    auto services = NewController();
    // Unlocks and scores can be read without calling Initialize on the new controller. The ASSERT
    // guards the uses of the pointer below.
    const LocalGameServicesClient::UnlockedAchievement* record = services->Client().FindAchievement("ACHIV_BEGINNING");
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->seen);
    EXPECT_FALSE(services->Client().IsAchievementUnlocked("ACHIV_MASTER"));
    EXPECT_EQ(services->Client().Score(GameServicesController::kLeaderboardName), 5);
}

TEST_F(GameServicesTest, TheFirstUnlockTimeStays) {
    auto services = NewController();
    LocalGameServicesClient& client = services->Client();
    // Replaces the client's clock, so the two unlocks get known and different times. The later one
    // must not overwrite the first.
    client.clock = [] { return std::chrono::system_clock::from_time_t(1700000000); };
    client.UnlockAchievement("ACHIV_TIMES_UP");
    client.clock = [] { return std::chrono::system_clock::from_time_t(1800000000); };
    client.UnlockAchievement("ACHIV_TIMES_UP");
    // The first controller is still alive when the next one opens the file, so the test cannot
    // leave the writing to its destruction.
    client.Flush();
    auto again = NewController();
    ASSERT_NE(again->Client().FindAchievement("ACHIV_TIMES_UP"), nullptr);
    EXPECT_EQ(again->Client().FindAchievement("ACHIV_TIMES_UP")->unlockedAt,
              std::chrono::system_clock::from_time_t(1700000000));
}

TEST_F(GameServicesTest, ADamagedFileIsMovedAsideAndItsBackupLoaded) {
    {
        auto services = NewController();
        services->Initialize();
        services->UnlockAchievement("ACHIV_BEGINNING");
        // A second unlock is needed for the backup: it keeps the file as it was with
        // ACHIV_BEGINNING alone.
        services->UnlockAchievement("ACHIV_ASTRONOMER");
    }
    ASSERT_TRUE(fs::exists(File().string() + ".bak"));
    // Forty characters leave the JSON unfinished. The same text is later compared with the file
    // that was moved aside, to show that nothing of it was lost.
    const std::string cut = GameServicesFileText(File()).substr(0, 40);
    {
        // The stream closes at the end of the block, so the cut text is on disk before the
        // controller reads it.
        std::ofstream damaged(File(), std::ios::trunc);
        damaged << cut;
    }
    // Has to exist before the controller, or messages logged while the file is loaded would be
    // missed.
    engine::LogCapture log;
    auto services = NewController();
    services->Initialize();
    EXPECT_TRUE(log.Contains("is damaged")) << "the player's file is reported";
    EXPECT_TRUE(log.Contains("loaded its backup"));
    // The backup holds the file as it was before the last unlock.
    EXPECT_TRUE(services->Client().IsAchievementUnlocked("ACHIV_BEGINNING"));
    ASSERT_TRUE(services->Client().DamagedFileKeptAs().has_value());
    EXPECT_EQ(GameServicesFileText(*services->Client().DamagedFileKeptAs()), cut);
    // Loading the backup does not write the main file again; that waits for the next save.
    EXPECT_FALSE(fs::exists(File()));
    // The next save writes a whole file again and keeps the loaded backup.
    services->UnlockAchievement("ACHIV_MASTER");
    services->Client().Flush();
    // Finding both unlocks shows that the new save was built on the loaded backup and did not
    // start from an empty state.
    auto after = NewController();
    EXPECT_TRUE(after->Client().IsAchievementUnlocked("ACHIV_MASTER"));
    EXPECT_TRUE(after->Client().IsAchievementUnlocked("ACHIV_BEGINNING"));
}

TEST_F(GameServicesTest, OpeningTheScreensMarksTheUnlocksSeen) {
    auto services = NewController();
    services->UnlockAchievement("ACHIV_BEGINNING");
    services->UnlockAchievement("ACHIV_MASTER");
    EXPECT_EQ(services->Client().UnseenAchievementsCount(), 2);
    // Called on the client directly, so no screen component is needed to bring the count from 2 to
    // 0.
    services->Client().MarkAchievementsSeen();
    EXPECT_EQ(services->Client().UnseenAchievementsCount(), 0);
}

TEST_F(GameServicesTest, TheManagerGoesThroughItsGameServices) {
    MobileServicesManager* manager = MobileServicesManager::Instance();
    ASSERT_NE(manager, nullptr);
    // The manager takes ownership of the controller, so the test reads the score back through
    // Services().
    manager->SetServices(NewController());
    manager->Initialize();
    manager->UnlockAchievementByName("ACHIV_SUCCES");
    manager->ReportScoreToLeaderboard(7.5f, GameServicesController::kLeaderboardName);
    EXPECT_TRUE(manager->IsAchievementUnlocked("ACHIV_SUCCES"));
    EXPECT_EQ(manager->Services().Client().Score(GameServicesController::kLeaderboardName), 7);
}

TEST_F(GameServicesTest, AResetOfTheProgressKeepsThem) {
    ScopedEnvironment environment;
    // Must be set before the controllers are built: they are made without a path here, and the
    // variable leads them to the scratch folder. The check on FilePath below confirms it.
    environment.Set("CORVANE_DATA_HOME", folder.Path().string());
    auto* saves = engine.CreateObject("Saves")->AddComponent<SaveLoadManager>();
    {
        GameServicesController services;
        services.Initialize();
        services.UnlockAchievement("ACHIV_BEGINNING");
        services.ReportScoreForSpecificLeaderboard(3.0f, GameServicesController::kLeaderboardName);
        EXPECT_EQ(services.Client().FilePath().parent_path(), folder.Path());
    }
    // Runs after the first controller is gone, so the second one can know the unlock and the score
    // only from what outlived the reset.
    saves->ResetGame({});
    GameServicesController services;
    EXPECT_TRUE(services.Client().IsAchievementUnlocked("ACHIV_BEGINNING"));
    EXPECT_EQ(services.Client().Score(GameServicesController::kLeaderboardName), 3);
}

}  // namespace
