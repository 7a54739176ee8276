// Saves written in the background: the frame that saves never waits for the disk, yet the
// player's files land in order, keep their backups, report failures as failures, and quitting
// waits for them.

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "common/CommonExtensions.h"
#include "engine/core/Color.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/files/AtomicFile.h"
#include "flow/FlowTestSupport.h"
#include "flow/GameManager.h"
#include "flow/GameTestSupport.h"
#include "flow/SaveLoadManager.h"
#include "progression/PlayerManager.h"
#include "progression/PlayerManagerMemento.h"

namespace {

namespace fs = std::filesystem;

// The saveFileName has to match the name that File() and Save() use, since PlayerManager::Load is
// given a folder and no file name.
constexpr std::string_view kPlayerContent = R"({"managersCollection": [
    {"managerType": "SaveLoadManager", "sceneExist": "NO_SET"},
    {"managerType": "PlayerManager", "sceneExist": ["MAIN_MENU", "GAME"], "saveFileName": "PlayerManagerSave"}]})";

// Holds the background writer's next write until released (or a few seconds pass, so that a
// failing test cannot hang).
class WriteGate {
public:
    // The hook owns a shared future, so it stays usable after the gate is gone, and a single
    // Open() releases the held write and the later ones too.
    explicit WriteGate(engine::BackgroundFileWriter& writer) {
        writer.beforeEachWrite = [opened = opened_.get_future().share()](const engine::BackgroundFileWriter::Write&) {
            opened.wait_for(std::chrono::seconds(5));
        };
    }
    // Opening here releases the writer when a failed ASSERT leaves a test early.
    ~WriteGate() { Open(); }
    void Open() {
        // A second set_value on a promise throws, and Open() runs again from the destructor after
        // a test has called it.
        if (!open_) opened_.set_value();
        open_ = true;
    }

private:
    std::promise<void> opened_;
    bool open_ = false;
};

// The save manager and the player manager, as the game has them.
class BackgroundSaveTest : public ::testing::Test {
protected:
    BackgroundSaveTest() : content_(kPlayerContent) {
        engine::Debug::SetConsoleEnabled(false);
        engine::Object* managers = engine_->CreateObject("Managers");
        saves_ = managers->AddComponent<SaveLoadManager>();
        player_ = managers->AddComponent<PlayerManager>();
    }
    ~BackgroundSaveTest() override { engine::Debug::SetConsoleEnabled(true); }

    std::string Folder() const { return saves_->DataSavePath(); }
    std::string File() const { return saves_->GetMementoFilePath("PlayerManagerSave", Folder()); }
    // Saves the player with this many K-points.
    bool Save(int kPoints) {
        player_->Wallet().SetKPointsAmmount(kPoints);
        PlayerManagerMemento memento;
        memento.CreateMemento(*player_);
        return saves_->SaveManager(memento, "PlayerManagerSave", Folder());
    }
    bool SaveInBackground(int kPoints) {
        // While this object lives, SaveManager queues the write and returns; true therefore means
        // accepted, not on disk.
        MementoFileStore::BackgroundSaves background(*saves_);
        return Save(kPoints);
    }
    // The K-points a file holds, read as the next start reads it; none when it does not read.
    std::optional<int> KPointsIn(const std::string& path) const {
        std::optional<nlohmann::json> data = saves_->ReadMementoData("PlayerManagerMemento", path);
        if (!data) return std::nullopt;
        // at() throws on a missing key, so a file without the wallet fails the test instead of
        // passing as zero points.
        return data->at("walletSave").at("kPointsAmmount").get<int>();
    }
    std::string SavedLine(const std::string& path) const {
        return CommonExtensions::SetColor("[SAVE] Successfully saved memento: PlayerManagerMemento at path: " + path,
                                          engine::Color::Green());
    }

    // Declared before engine_ and so destroyed after it: the engine can still finish its writes
    // while the content setup is in place.
    flowtest::ContentSetupScope content_;
    // Optional so that a test can destroy the engine, and with it the save manager, while the
    // fixture lives on. After that saves_ and player_ dangle.
    std::optional<engine::Engine> engine_{std::in_place};
    SaveLoadManager* saves_ = nullptr;
    PlayerManager* player_ = nullptr;
};

TEST_F(BackgroundSaveTest, TwoSavesInARowLandInOrderAndTheSecondKeepsTheFirstAsItsBackup) {
    ASSERT_TRUE(Save(10));
    engine::LogCapture capture;
    WriteGate gate(saves_->BackgroundWriter());
    // With 10 on disk and 11 and 12 held, the writes must run one by one: 11 moves 10 to the
    // backup, then 12 moves 11 there. Merging the two queued saves would leave 10 as the backup.
    EXPECT_TRUE(SaveInBackground(11));
    EXPECT_TRUE(SaveInBackground(12));
    EXPECT_TRUE(saves_->HasBackgroundWrites());
    // Reads the file directly and does not wait for the queue, unlike PlayerManager::Load.
    EXPECT_EQ(KPointsIn(File()), 10) << "nothing has landed while the writes are held";
    saves_->DeliverBackgroundWrites();
    EXPECT_FALSE(capture.Contains("Successfully saved")) << "no success is told before the file is written";

    gate.Open();
    saves_->FinishBackgroundWrites();
    EXPECT_EQ(KPointsIn(File()), 12);
    EXPECT_EQ(KPointsIn(MementoFileStore::BackupPathOf(File())), 11) << "the backup is the save before the last";
    EXPECT_EQ(capture.Count(SavedLine(File())), 2);
}

TEST_F(BackgroundSaveTest, ASaveOrALoadOutsideTheBackgroundComesAfterTheQueuedSaves) {
    // The delay keeps the background write unfinished when the direct save or the load begins, so
    // the order has to come from waiting and not from luck.
    saves_->BackgroundWriter().beforeEachWrite = [](const engine::BackgroundFileWriter::Write&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    };
    ASSERT_TRUE(SaveInBackground(21));
    // Must first let 21 land: if it overtook the queue, 21 would be written last and the file
    // would hold 21.
    ASSERT_TRUE(Save(22));
    EXPECT_FALSE(saves_->HasBackgroundWrites());
    EXPECT_EQ(KPointsIn(File()), 22);
    EXPECT_EQ(KPointsIn(MementoFileStore::BackupPathOf(File())), 21);

    ASSERT_TRUE(SaveInBackground(23));
    player_->Wallet().SetKPointsAmmount(0);
    player_->Load(Folder());
    EXPECT_EQ(player_->Wallet().KPointsAmmount(), 23) << "the load read the save that was still being written";
}

TEST_F(BackgroundSaveTest, ABackgroundSaveThatCannotBeWrittenIsReportedAsFailed) {
    ASSERT_TRUE(Save(30));
    engine::LogCapture capture;
    // A plain file stands where the save's folder should be: the folder cannot be made.
    const fs::path notAFolder = fs::path(Folder()) / "Blocked";
    ASSERT_TRUE(engine::AtomicFile::Write(notAFolder, "a file"));
    const std::string blocked = saves_->GetMementoFilePath("PlayerManagerSave", notAFolder.string());
    player_->Wallet().SetKPointsAmmount(31);
    PlayerManagerMemento memento;
    memento.CreateMemento(*player_);
    {
        // The Save helpers write to Folder(), so the background scope is opened by hand here.
        // SaveManager's result says nothing yet about the disk; the failure is looked for in the
        // log once the write has been waited for.
        MementoFileStore::BackgroundSaves background(*saves_);
        saves_->SaveManager(memento, "PlayerManagerSave", notAFolder.string());
    }
    saves_->FinishBackgroundWrites();
    EXPECT_TRUE(capture.Contains(CommonExtensions::SetColor(
        "[SAVE] Failed to save memento: PlayerManagerMemento at path: " + blocked, engine::Color::Red())));
    EXPECT_FALSE(capture.Contains(SavedLine(blocked)));
    EXPECT_TRUE(capture.Contains("Cannot write file " + blocked)) << "with the reason";
    EXPECT_EQ(KPointsIn(File()), 30) << "the other file is untouched";
}

TEST_F(BackgroundSaveTest, QuittingWaitsForTheSaveStillBeingWritten) {
    ASSERT_TRUE(Save(40));
    // Taken before the reset, because File() goes through saves_, which dies with the engine.
    const std::string file = File();
    saves_->BackgroundWriter().beforeEachWrite = [](const engine::BackgroundFileWriter::Write&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    };
    ASSERT_TRUE(SaveInBackground(41));
    engine_.reset();
    std::optional<std::string> text = engine::AtomicFile::Read(file);
    ASSERT_TRUE(text.has_value());
    // Searches the raw text, as the save manager is gone; the space after the colon ties this
    // check to how the JSON is laid out.
    EXPECT_NE(text->find("\"kPointsAmmount\": 41"), std::string::npos) << *text;
}

// The end of a battle, as the game runs it: the frame returns while the player's file is
// still being written.
TEST(BackgroundEndOfBattleSaveTest, TheEndOfABattleDoesNotWaitForTheDisk) {
    flowtest::ContentSetupScope content(gametest::kContent);
    engine::Engine engine;
    GameManagerSetup setup;
    setup.managersCollection = {"SaveLoadManager", "ScenarioProbe", "PlayerManager", "ManagerProbe"};
    gametest::RegisterGame(engine, setup, false, false);
    engine.GetScenes().LoadScene(0);
    engine.GetScenes().LoadScene(2);
    SaveLoadManager* saves = SaveLoadManager::Instance();
    const fs::path file = content.DataHome() / "GameSave" / "PlayerManagerSave.corVane";
    // Clears an earlier file, so that its presence later proves this save; remove() on a missing
    // file is no error.
    fs::remove(file);
    PlayerManager::Instance()->Wallet().SetKPointsAmmount(50);
    // Created after the engine, so destroyed first: the writer is released before the engine shuts
    // down.
    WriteGate gate(saves->BackgroundWriter());

    // No BackgroundSaves scope is opened here; GameManager has to arrange the background writing
    // itself.
    GameManager::Instance()->SaveGameAtScenarioEnd();
    EXPECT_TRUE(saves->HasBackgroundWrites());
    EXPECT_FALSE(fs::exists(file)) << "written after the frame, not in it";

    gate.Open();
    saves->FinishBackgroundWrites();
    std::optional<PlayerManagerMemento> saved =
        saves->GetSavedManagerMemento<PlayerManagerMemento>("PlayerManagerSave", saves->DataSavePath());
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(fs::exists(file));
}

}  // namespace
