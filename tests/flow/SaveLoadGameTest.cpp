/*
 * Checks saving, resetting and loading against real files in a scratch data folder. The first
 * fixture drives a running game through its manager and looks at which files appear or vanish, at
 * the completion events and at the log. The second goes through whole start-ups in turn, each with
 * a new engine over the same folder, so that only what reached the disk can carry over. Saves at
 * the end of a scenario write in the background and have to be finished before the files are
 * looked at.
 */
#include "flow/SaveLoadManager.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/CommonExtensions.h"
#include "engine/core/Color.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/files/AtomicFile.h"
#include "flow/FlowTestSupport.h"
#include "flow/GameManager.h"
#include "flow/GameTestSupport.h"
#include "flow/PathFacade.h"
#include "progression/PlayerManager.h"
#include "scenarios/ScenarioFilePath.h"

namespace {

namespace fs = std::filesystem;
using gametest::ScenarioProbe;

// Given a game with the save manager, the player manager and a scenario-state manager.
class SaveLoadGameTest : public ::testing::Test {
protected:
    // Loading the first scene creates the listed managers, so the instances can be fetched right
    // after it.
    SaveLoadGameTest() : content_(gametest::kContent) {
        GameManagerSetup setup;
        setup.managersCollection = {"SaveLoadManager", "ScenarioProbe", "PlayerManager", "ManagerProbe"};
        gametest::RegisterGame(engine_, setup, false, false);
        engine_.GetScenes().LoadScene(0);
        game_ = GameManager::Instance();
        saves_ = SaveLoadManager::Instance();
    }

    void EnterScene(int index) { engine_.GetScenes().LoadScene(index); }
    fs::path SaveFolder() const { return content_.DataHome() / "GameSave"; }
    // Looks only for the file, not at its content; the name is that of the manager followed by
    // Save.
    bool Saved(const char* name) const { return fs::exists(SaveFolder() / (std::string(name) + ".corVane")); }
    // Asked for anew at each call, because a reset puts another wallet in place and a kept
    // reference would show the old one.
    PlayerData::PlayerWallet& Wallet() { return PlayerManager::Instance()->Wallet(); }

    flowtest::ContentSetupScope content_;
    engine::Engine engine_;
    GameManager* game_ = nullptr;
    SaveLoadManager* saves_ = nullptr;
};

TEST_F(SaveLoadGameTest, TheSaveFolderIsGameSaveInThePersistentDataFolder) {
    EXPECT_EQ(fs::path(saves_->DataSavePath()), SaveFolder());
    EXPECT_TRUE(fs::is_directory(SaveFolder())) << "made when the manager is created";
    // Compared as text, so the separator before the subfolder must be a forward slash.
    EXPECT_EQ(saves_->GetSavePathSubfolder("ScenarioSave"), SaveFolder().string() + "/ScenarioSave");
    EXPECT_TRUE(fs::is_directory(SaveFolder() / "ScenarioSave"));
    EXPECT_EQ(fs::path(PathFacade::CurrentPath().DataSavePath).filename(), "GameSave");
}

TEST_F(SaveLoadGameTest, SaveGameWritesTheSaveableManagersWithContentOnTheScene) {
    struct Case {
        int scene;
        bool player;
        bool scenario;
    };
    // The player manager lives on the menu and game scenes, the scenario probe on the game and
    // editor scenes; in the game scene a battle's state never goes into the game-save folder,
    // and the start-up scene (no label) is no manager's scene.
    for (const Case& c : {Case{1, true, false}, Case{2, true, false}, Case{3, false, true}, Case{0, false, false}}) {
        SCOPED_TRACE("scene " + std::to_string(c.scene));
        // Files of the case before would otherwise count as saved by this one. It also takes the
        // folder itself away, so a save has to make it again.
        fs::remove_all(SaveFolder());
        int completed = 0;
        // The address of the counter serves as the key by which the handler is removed below. That
        // has to happen in each pass, since the counter ends with the pass while the save manager
        // lives on.
        saves_->OnSaveCompleted.Subscribe(&completed, [&completed] { ++completed; });
        EnterScene(c.scene);
        game_->SaveGame();
        EXPECT_EQ(Saved("PlayerManagerSave"), c.player);
        EXPECT_EQ(Saved("ScenarioProbeSave"), c.scenario);
        // Raised once even on the start-up scene, where nothing is written.
        EXPECT_EQ(completed, 1);
        saves_->OnSaveCompleted.Unsubscribe(&completed);
    }
}

TEST_F(SaveLoadGameTest, TheEndOfScenarioSaveWritesThePlayerClearsTheBattleAndForgetsIt) {
    EnterScene(2);
    const fs::path battle = SaveFolder() / "ScenarioSave";
    fs::create_directories(battle);
    // Stands for the state of a battle in progress. The scenario-end save must delete it but keep
    // the folder.
    ASSERT_TRUE(engine::AtomicFile::Write(battle / "MapManagerSave.corVane", "{}"));
    // Marks a battle as saved for level 12; after the save the id is -1, meaning that there is
    // none.
    Wallet().SetSavedLvlId(12);
    int completed = 0;
    saves_->OnSaveCompleted.Subscribe(&completed, [&completed] { ++completed; });
    engine::LogCapture capture;

    game_->SaveGameAtScenarioEnd();
    // The files may still be on their way to the disk when the save call returns.
    saves_->FinishBackgroundWrites();

    EXPECT_TRUE(Saved("PlayerManagerSave"));
    EXPECT_FALSE(Saved("ScenarioProbeSave"));
    EXPECT_TRUE(fs::is_directory(battle));
    EXPECT_TRUE(fs::is_empty(battle));
    EXPECT_EQ(Wallet().CurrentSavedLvlId(), -1);
    EXPECT_EQ(completed, 1);
    // Built with the same colour helper as the logged line, so the markup around the text matches
    // as well.
    EXPECT_TRUE(capture.Contains(CommonExtensions::SetColor(
        "Manager: PlayerManager - zapisany po zakonczeniu scenariusza", engine::Color::Magenta())));
    EXPECT_FALSE(capture.Contains("Manager: ScenarioProbe - zapisany"));
}

TEST_F(SaveLoadGameTest, AResetClearsThePlayerAndTheSaveFolderAndTheNextSavesStillWork) {
    EnterScene(1);
    Wallet().AddKPoints(300);
    game_->SaveGame();
    ASSERT_TRUE(Saved("PlayerManagerSave"));
    // Shares ownership of the old wallet, which keeps it alive after the reset so that it can be
    // compared with the new one.
    const std::shared_ptr<PlayerData::PlayerWallet> before = PlayerManager::Instance()->WalletPtr();
    int resets = 0;
    saves_->OnResetCompleted.Subscribe(&resets, [&resets] { ++resets; });
    engine::LogCapture capture;

    game_->ResetGame();

    EXPECT_EQ(Wallet().KPointsAmmount(), 0);
    EXPECT_EQ(before->KPointsAmmount(), 300) << "the old wallet is left as it was";
    EXPECT_TRUE(fs::is_directory(SaveFolder()));
    EXPECT_TRUE(fs::is_empty(SaveFolder()));
    EXPECT_EQ(resets, 1);
    // Managers that wrote no file, such as the scenario probe on this scene, are reset as well.
    for (const char* name : {"SaveLoadManager", "ScenarioProbe", "PlayerManager", "ManagerProbe"}) {
        EXPECT_TRUE(capture.Contains(std::string("Manager: ") + name + " - zresetowany")) << name;
    }

    // Winning in the same run: the in-progress folder is simply made again.
    EnterScene(2);
    game_->SaveGameAtScenarioEnd();
    saves_->FinishBackgroundWrites();
    EXPECT_TRUE(Saved("PlayerManagerSave"));
    EXPECT_TRUE(fs::is_directory(SaveFolder() / "ScenarioSave"));
}

TEST_F(SaveLoadGameTest, AResetWithoutASaveFolderDeletesNothingAndMakesNoFolder) {
    // The folder is made when the manager is created, so it has to be removed to get this state.
    fs::remove_all(SaveFolder());
    engine::LogCapture capture;
    game_->ResetGame();
    EXPECT_FALSE(fs::exists(SaveFolder()));
    // No failed deletion may be logged for a folder that is not there.
    EXPECT_EQ(capture.Count("Cannot"), 0);

    EnterScene(1);
    game_->SaveGame();
    EXPECT_TRUE(Saved("PlayerManagerSave")) << "a save makes the missing folder";
}

// The whole start-up, run as a new process would: a fresh engine each time over the same data.
class RestartTest : public ::testing::Test {
protected:
    RestartTest() : content_(gametest::kContent) {}

    // Starts the game up to the main menu, lets `play` act there, then shuts down.
    template <class Play>
    void RunToMenu(Play play) {
        // Lives only for this call, so the managers of one run are gone before the next begins.
        // The data folder belongs to the fixture and stays.
        engine::Engine engine;
        GameManagerSetup setup;
        setup.managersCollection = {"SaveLoadManager", "AppLifecycleManager", "PlayerManager", "ScenariosManager"};
        gametest::RegisterGame(engine, setup, false, true);
        engine.GetScenes().LoadScene(0);
        // Stops at the menu or after 600 frames; the check below tells the two apart.
        for (int frame = 0; frame < 600 && GameManager::Instance()->ActualSetScene() != SceneLabel::MAIN_MENU;
             ++frame) {
            engine.Tick();
        }
        // A failed check here leaves only this function, so play is skipped while the test itself
        // goes on.
        ASSERT_EQ(GameManager::Instance()->ActualSetScene(), SceneLabel::MAIN_MENU);
        ASSERT_TRUE(PlayerManager::Instance()->IsLoaded());
        play(*GameManager::Instance(), PlayerManager::Instance()->Wallet());
        engine.RequestQuit();
    }

    flowtest::ContentSetupScope content_;
};

TEST_F(RestartTest, ThePlayerStateIsSavedResetAndLoadedAcrossRestarts) {
    // Nothing in this run asks for a save: the game itself has to bring the wallet to the disk.
    RunToMenu([](GameManager&, PlayerData::PlayerWallet& wallet) {
        EXPECT_EQ(wallet.KPointsAmmount(), 0);
        wallet.AddKPoints(1200);
        wallet.AddUpgradePoints(2);
        wallet.AddUnlockedMode(NodeModeType::ATTACK);
        wallet.AddFinishedLvl(31, 95000.0f, RewardType::TWO_STARS);
    });
    RunToMenu([](GameManager& game, PlayerData::PlayerWallet& wallet) {
        EXPECT_EQ(wallet.KPointsAmmount(), 1200);
        EXPECT_EQ(wallet.UpgradePointsAmmount(), 2);
        EXPECT_EQ(wallet.UnlockedModes(), (std::vector<NodeModeType>{NodeModeType::ATTACK}));
        ASSERT_NE(wallet.GetFinishedLvl(31), nullptr);
        EXPECT_EQ(wallet.GetFinishedLvl(31)->RewardStars(), RewardType::TWO_STARS);
        // The run still shuts down after this, and that must not bring the old points back, as the
        // third run shows.
        game.ResetGame();
    });
    RunToMenu([](GameManager&, PlayerData::PlayerWallet& wallet) {
        EXPECT_EQ(wallet.KPointsAmmount(), 0);
        EXPECT_FALSE(wallet.IsPlayerFinishLvl(31));
    });
}

// One flipped bit in the player's file must not cost the campaign: the start loads the backup
// the save before kept.
TEST_F(RestartTest, ADamagedPlayerFileLoadsTheBackupOfTheSaveBefore) {
    const fs::path file = content_.DataHome() / "GameSave" / "PlayerManagerSave.corVane";
    RunToMenu([](GameManager&, PlayerData::PlayerWallet& wallet) { wallet.AddKPoints(1200); });
    // The change to 1200 + 30 = 1230 is saved at once and again at shutdown. The backup, which is
    // the save before the last, therefore holds 1230 as well, not 1200.
    RunToMenu([](GameManager&, PlayerData::PlayerWallet& wallet) { wallet.AddKPoints(30); });
    ASSERT_TRUE(fs::exists(fs::path(file.string() + ".bak")));
    std::string text = engine::AtomicFile::Read(file).value_or(std::string());
    ASSERT_FALSE(text.empty());
    // The quote that opens "data" becomes a control character.
    ASSERT_NE(text.find("\"data\""), std::string::npos);
    // A quote is 0x22, and 0x22 ^ 0x20 = 0x02: one bit changes and the length stays the same.
    text[text.find("\"data\"")] ^= 0x20;
    ASSERT_TRUE(engine::AtomicFile::Write(file, text));

    engine::LogCapture capture;
    // The save before the damaged one is the one the change of K-points made at once.
    RunToMenu([](GameManager&, PlayerData::PlayerWallet& wallet) { EXPECT_EQ(wallet.KPointsAmmount(), 1230); });
    EXPECT_TRUE(capture.Contains("[LOAD] Memento file " + file.string() + " is damaged; loaded its backup"));
    bool kept = false;
    // The damaged copy's name ends in a part that the test does not know, so the folder is
    // searched by the start of the name.
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        if (entry.path().filename().string().starts_with("PlayerManagerSave.corVane.damaged-")) {
            // Compares the whole content. A file that cannot be read gives an empty optional,
            // which equals no text and so fails the check.
            kept = engine::AtomicFile::Read(entry.path()) == text;
        }
    }
    EXPECT_TRUE(kept) << "the damaged file is kept aside as it was";
}

}  // namespace
