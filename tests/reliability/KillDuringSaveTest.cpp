// A player's progress survives the game being killed at any moment of a save.
//
// A child process saves the player's state in a loop through the real memento store, into the
// data folder named by CORVANE_DATA_HOME, and reports each completed save on a pipe; it is
// killed with SIGKILL after a seeded random delay. After each kill the files must read and hold
// at least the last save the child reported. CORVANE_KILL_TRIALS raises the number of kills
// (scripts/reliability runs a long series); CORVANE_KILL_SEED picks another series of delays.

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "common/CommonExtensions.h"
#include "engine/core/Color.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "flow/FlowTestSupport.h"
#include "flow/SaveLoadManager.h"
#include "progression/PlayerManager.h"
#include "progression/PlayerManagerMemento.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kContent = R"({"managersCollection": [
    {"managerType": "SaveLoadManager", "sceneExist": "NO_SET"},
    {"managerType": "PlayerManager", "sceneExist": ["MAIN_MENU", "GAME"], "saveFileName": "PlayerManagerSave"}]})";

int FromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return (end != nullptr && *end == '\0' && value > 0) ? static_cast<int>(value) : fallback;
}

// The player's state as the game keeps it: the K-points count the completed saves, and the
// finished levels give the file a realistic size.
class Player {
public:
    Player() {
        engine::Object* managers = engine_.CreateObject("Managers");
        saves_ = managers->AddComponent<SaveLoadManager>();
        player_ = managers->AddComponent<PlayerManager>();
    }

    std::string Folder() const { return saves_->DataSavePath(); }
    void Load() { player_->Load(Folder()); }
    int Saved() const { return player_->Wallet().KPointsAmmount(); }

    // One more save; false when the store could not write it.
    bool SaveNext() {
        PlayerData::PlayerWallet& wallet = player_->Wallet();
        wallet.AddKPoints(1);
        const int count = wallet.KPointsAmmount();
        wallet.AddFinishedLvl(count % 40, 1000.0f + static_cast<float>(count), RewardType::TWO_STARS);
        PlayerManagerMemento memento;
        memento.CreateMemento(*player_);
        return saves_->SaveManager(memento, player_->SaveFileName(), Folder());
    }

    // Two more saves queued to the background writer, waited for; false when one failed.
    bool SaveTwoInBackground() {
        engine::LogCapture capture;
        {
            MementoFileStore::BackgroundSaves background(*saves_);
            if (!SaveNext() || !SaveNext()) return false;
        }
        saves_->FinishBackgroundWrites();
        return !capture.Contains("Failed to save");
    }

    SaveLoadManager& Saves() { return *saves_; }

private:
    engine::Engine engine_;
    SaveLoadManager* saves_ = nullptr;
    PlayerManager* player_ = nullptr;
};

// The child's whole life: load as the game starts, then save until killed, reporting the count
// each save completed with. Never returns.
[[noreturn]] void SaveUntilKilled(int report, bool inBackground) {
    engine::Debug::SetConsoleEnabled(false);
    Player player;
    player.Load();
    while (true) {
        if (!(inBackground ? player.SaveTwoInBackground() : player.SaveNext())) ::_exit(3);
        const std::int32_t count = player.Saved();
        if (::write(report, &count, sizeof(count)) != static_cast<ssize_t>(sizeof(count))) ::_exit(4);
    }
}

// Reads one count; none at the end of the pipe.
std::optional<std::int32_t> ReadCount(int fd) {
    std::int32_t count = 0;
    char* into = reinterpret_cast<char*>(&count);
    std::size_t got = 0;
    while (got < sizeof(count)) {
        const ssize_t n = ::read(fd, into + got, sizeof(count) - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        got += static_cast<std::size_t>(n);
    }
    return count;
}

class KillDuringSaveTest : public ::testing::TestWithParam<bool> {};

TEST_P(KillDuringSaveTest, NoCompletedSaveIsLostWhereverTheKillLands) {
    const bool inBackground = GetParam();
    // Saves queued but not yet reported when the kill came.
    const int unreported = inBackground ? 2 : 1;
    flowtest::ContentSetupScope content(kContent);
    engine::Debug::SetConsoleEnabled(false);
    const int trials = FromEnvironment("CORVANE_KILL_TRIALS", 40);
    std::mt19937 random(static_cast<std::mt19937::result_type>(FromEnvironment("CORVANE_KILL_SEED", 1)));
    // Up to a few saves' time after the first save of each run.
    std::uniform_int_distribution<int> delayUs(0, 8000);

    int lastReported = 0;
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("kill " + std::to_string(trial + 1));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            SaveUntilKilled(pipeFds[1], inBackground);
        }
        ::close(pipeFds[1]);
        // The delay counts from the child's first completed save, so every run saves.
        std::optional<std::int32_t> first = ReadCount(pipeFds[0]);
        if (first) {
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(first.has_value()) << "the child stopped before its first save, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child failed, status " << status;
        std::int32_t reported = *first;
        while (std::optional<std::int32_t> next = ReadCount(pipeFds[0])) reported = *next;
        ::close(pipeFds[0]);
        EXPECT_GT(reported, lastReported) << "each run starts from the state the last one saved";

        Player after;
        engine::LogCapture capture;
        after.Load();
        const std::string file = after.Saves().GetMementoFilePath("PlayerManagerSave", after.Folder());
        const std::string loadedFile = CommonExtensions::SetColor(
            "[LOAD] Successfully loaded memento: PlayerManagerMemento at path: " + file, engine::Color::Green());
        const bool fileRead =
            std::find(capture.Lines().begin(), capture.Lines().end(), loadedFile) != capture.Lines().end();
        EXPECT_TRUE(fileRead) << "the file itself is whole at every moment";
        EXPECT_FALSE(capture.Contains("backup"));
        EXPECT_FALSE(capture.Contains("damaged"));
        EXPECT_FALSE(capture.Contains("starting fresh"));
        // The saves under way when the kill came may have completed too.
        EXPECT_GE(after.Saved(), reported);
        EXPECT_LE(after.Saved(), reported + unreported);
        if (fs::exists(MementoFileStore::BackupPathOf(file))) {
            EXPECT_TRUE(after.Saves().ReadMementoData("PlayerManagerMemento", MementoFileStore::BackupPathOf(file)))
                << "the backup is whole too";
        }
        if (::testing::Test::HasFailure()) break;
        lastReported = after.Saved();
    }
    engine::Debug::SetConsoleEnabled(true);
}

INSTANTIATE_TEST_SUITE_P(Writes, KillDuringSaveTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "InTheBackground" : "OnTheSpot";
                         });

}  // namespace
