/*
 * Checks how the player's wallet and perk values are saved, loaded and reset, and what happens
 * when the file is old or damaged. The fixture points the data home at a scratch folder and fixes
 * the save name, so a case can read the file as text, edit its JSON and load it back. The cases
 * fill the state, save it, change the file or the manager, and compare after a load. A good load
 * and a reset put new objects in place of the old ones, while a rejected file leaves them alone,
 * so pointers are compared to tell the two apart.
 */
#include "progression/PlayerManager.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/files/AtomicFile.h"
#include "flow/SaveLoadManager.h"
#include "progression/PlayerManagerMemento.h"
#include "simulation/PlayerNodeParent.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using PlayerData::PlayerWallet;

// Given a save manager and a player manager saving as "PlayerSave" into a scratch folder.
class PlayerManagerTest : public ::testing::Test {
protected:
    PlayerManagerTest() {
        // Set before any manager is created, so none of them can pick up the real data home.
        environment_.Set("CORVANE_DATA_HOME", (folder_ / "home").string());
        engine::Object* managers = engine_.CreateObject("Managers");
        saves_ = managers->AddComponent<SaveLoadManager>();
        player_ = managers->AddComponent<PlayerManager>();
        // File() below builds its path from the same name, so the two have to change together.
        player_->saveFileName = "PlayerSave";
    }

    std::string Folder() const { return folder_.Path().string(); }
    fs::path File() const { return folder_ / "PlayerSave.corVane"; }
    // A missing file gives a readable text instead of an empty optional, so a failed comparison
    // shows what went wrong.
    std::string FileText() const { return engine::AtomicFile::Read(File()).value_or("<missing>"); }

    // A wallet using every field, filled the way play fills it.
    static void Play(PlayerWallet& wallet) {
        // Leaves 1234 - 34 = 1200 K-points, the balance the load and reset cases expect.
        wallet.AddKPoints(1234);
        wallet.SubstractKPoints(34);
        wallet.AddUpgradePoints(3);
        // Out of order and with 5 twice on purpose: the file is expected to hold 2, 5, 5, 9.
        for (int id : {9, 2, 5, 5}) wallet.AddUnlockedUpgrade(id);
        wallet.AddUnlockedMode(NodeModeType::SPEED);
        wallet.AddUnlockedMode(NodeModeType::DEFEND);
        // The repeated mode is kept, and so is the order of unlocking; the file case checks both.
        wallet.AddUnlockedMode(NodeModeType::SPEED);
        // 2147483648 is 2^31, one more than a 32-bit int can hold, and a float holds it exactly. A
        // time that passed through an int on its way to the file would not survive.
        wallet.AddFinishedLvl(40, 2147483648.0f, RewardType::ZERO_STARS);
        // A negative id, and a time with no exact binary form, which comes back equal only if the
        // file keeps enough digits.
        wallet.AddFinishedLvl(-7, 0.1f, RewardType::THREE_STARS);
        wallet.AddFinishedLvl(3, 95000.25f, RewardType::TWO_STARS);
        // Finishes scenario 3 a second time, faster and with more stars. The first time, 95000.25,
        // stays as the scenario time while the stars rise to three, as a later case checks.
        wallet.AddFinishedLvl(3, 61000.5f, RewardType::THREE_STARS);
        wallet.SetSavedLvlId(3);
        // Comes after the K-point calls, so the total has this exact value whatever they added to
        // it.
        wallet.SetKPointsAmmountAllTheTime(1234.5678f);
    }

    ScratchFolder folder_;
    // Declared before the engine and so destroyed after it: the changed data home lasts as long as
    // the managers do.
    ScopedEnvironment environment_;
    engine::Engine engine_;
    SaveLoadManager* saves_ = nullptr;
    PlayerManager* player_ = nullptr;
};

TEST_F(PlayerManagerTest, EveryWalletFieldRoundTripsToTheSameBytes) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*fill)(PlayerWallet&);
    };
    const Case cases[] = {
        {"a new wallet", [](PlayerWallet&) {}},
        {"a played wallet", [](PlayerWallet& wallet) { Play(wallet); }},
        {"a wallet from an old save",
         [](PlayerWallet& wallet) {
             // Both lists are absent, not empty, and the round trip must keep that difference.
             wallet.SetFinishedLvls(std::nullopt);
             wallet.SetUnlockedModes(std::nullopt);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto wallet = std::make_shared<PlayerWallet>();
        c.fill(*wallet);
        PlayerManagerMemento memento;
        memento.walletSave = wallet;
        // Goes through the save manager directly. The player manager's Load fills absent lists
        // with empty ones, which would hide whether they came back absent.
        ASSERT_TRUE(saves_->SaveManager(memento, "PlayerSave", Folder()));
        const std::string first = FileText();

        std::optional<PlayerManagerMemento> read =
            saves_->GetSavedManagerMemento<PlayerManagerMemento>("PlayerSave", Folder());
        ASSERT_TRUE(read.has_value());
        ASSERT_TRUE(saves_->SaveManager(*read, "PlayerSave", Folder()));
        EXPECT_EQ(FileText(), first);

        // The fields are compared as well as the bytes, because a field that is neither written
        // nor read would leave both files equal and still be lost.
        const PlayerWallet& back = *read->walletSave;
        EXPECT_EQ(back.UnlockedUpgradesIds(), wallet->UnlockedUpgradesIds());
        EXPECT_EQ(back.KPointsAmmount(), wallet->KPointsAmmount());
        EXPECT_EQ(back.UpgradePointsAmmount(), wallet->UpgradePointsAmmount());
        EXPECT_EQ(back.KPointsAmmountAllTheTime(), wallet->KPointsAmmountAllTheTime());
        EXPECT_EQ(back.UnlockedModes(), wallet->UnlockedModes());
        EXPECT_EQ(back.CurrentSavedLvlId(), wallet->CurrentSavedLvlId());
        // Absent in one wallet and present in the other must stop here, since the block below
        // reads both lists.
        ASSERT_EQ(back.FinishedLvls().has_value(), wallet->FinishedLvls().has_value());
        if (back.FinishedLvls()) {
            ASSERT_EQ(back.FinishedLvls()->size(), wallet->FinishedLvls()->size());
            for (const PlayerData::PlayerLvlInfo& info : *wallet->FinishedLvls()) {
                // Looks the record up by id, because the file orders records by id and their
                // position may differ from the original wallet.
                const PlayerData::PlayerLvlInfo* found = back.GetFinishedLvl(info.ScenarioId());
                ASSERT_NE(found, nullptr);
                EXPECT_EQ(found->ScenarioTimeMs(), info.ScenarioTimeMs());
                EXPECT_EQ(found->BestTimeMs(), info.BestTimeMs());
                EXPECT_EQ(found->RewardStars(), info.RewardStars());
            }
        }
    }
}

TEST_F(PlayerManagerTest, TheFileListsFinishedScenariosInIdOrderAndModesByName) {
    Play(player_->Wallet());
    player_->Save(Folder());
    const nlohmann::json wallet = nlohmann::json::parse(FileText())["data"]["walletSave"];
    std::vector<int> ids;
    for (const auto& record : wallet["finishedLvls"]) ids.push_back(record["scenarioId"].get<int>());
    // Play finished them in the order 40, -7, 3. The file sorts them by number, so the negative id
    // comes first.
    EXPECT_EQ(ids, (std::vector<int>{-7, 3, 40}));
    EXPECT_EQ(wallet["unlockedModes"], nlohmann::json::parse(R"(["SPEED", "DEFEND", "SPEED"])"));
    EXPECT_EQ(wallet["unlockedUpgradesIds"], nlohmann::json::parse("[2, 5, 5, 9]"));
}

TEST_F(PlayerManagerTest, LoadingReplacesTheWalletAndFillsWhatOldSavesLack) {
    Play(player_->Wallet());
    player_->Save(Folder());
    // Holding the old wallet keeps it alive, so a new one cannot be given the same address and the
    // pointer comparison can be relied on.
    const std::shared_ptr<PlayerWallet> before = player_->WalletPtr();
    player_->Load(Folder());
    EXPECT_NE(player_->WalletPtr(), before) << "a new wallet object";
    EXPECT_EQ(player_->Wallet().KPointsAmmount(), 1200);
    EXPECT_TRUE(player_->IsLoaded());

    nlohmann::json document = nlohmann::json::parse(FileText());
    // One list loses its key and the other becomes null. Both forms must load as an empty list
    // that is present.
    document["data"]["walletSave"].erase("finishedLvls");
    document["data"]["walletSave"]["unlockedModes"] = nullptr;
    ASSERT_TRUE(engine::AtomicFile::Write(File(), document.dump()));
    player_->Load(Folder());
    ASSERT_TRUE(player_->Wallet().FinishedLvls().has_value());
    EXPECT_TRUE(player_->Wallet().FinishedLvls()->empty());
    ASSERT_TRUE(player_->Wallet().UnlockedModes().has_value());
    EXPECT_TRUE(player_->Wallet().UnlockedModes()->empty());
    EXPECT_FALSE(player_->Wallet().IsPlayerFinishLvl(3));
    // The filled gaps must not cost the rest of the wallet.
    EXPECT_EQ(player_->Wallet().KPointsAmmount(), 1200);
}

// Saves written before the best time was kept: each record's best time is its first one.
TEST_F(PlayerManagerTest, ARecordWithoutABestTimeLoadsWithItsFirstTime) {
    Play(player_->Wallet());
    player_->Save(Folder());
    nlohmann::json document = nlohmann::json::parse(FileText());
    nlohmann::json& records = document["data"]["walletSave"]["finishedLvls"];
    // Also guards the indexing below: on a JSON array that can be changed, an index past the end
    // adds null entries instead of failing.
    ASSERT_EQ(records.size(), 3u);
    // The records are in id order, so index 1 is scenario 3 and index 0 is scenario -7. The
    // reference points into the document, so the edits are part of what is written back.
    records[1].erase("bestTimeMs");
    records[0]["bestTimeMs"] = nullptr;
    ASSERT_TRUE(engine::AtomicFile::Write(File(), document.dump()));

    player_->Load(Folder());
    for (int id : {-7, 3}) {
        const PlayerData::PlayerLvlInfo* record = player_->Wallet().GetFinishedLvl(id);
        ASSERT_NE(record, nullptr) << id;
        EXPECT_EQ(record->BestTimeMs(), record->ScenarioTimeMs()) << id;
    }
    // Of the two times played, 95000.25 and 61000.5, the first is the scenario time and now also
    // stands in for the missing best time.
    EXPECT_EQ(player_->Wallet().GetFinishedLvl(3)->ScenarioTimeMs(), 95000.25f);
    EXPECT_EQ(player_->Wallet().GetFinishedLvl(3)->RewardStars(), RewardType::THREE_STARS);
    // Record 40 was not edited and keeps the best time it was saved with.
    EXPECT_EQ(player_->Wallet().GetFinishedLvl(40)->BestTimeMs(), 2147483648.0f);
}

TEST_F(PlayerManagerTest, AResetStartsANewWallet) {
    Play(player_->Wallet());
    const std::shared_ptr<PlayerWallet> before = player_->WalletPtr();
    player_->ResetGameData();
    EXPECT_NE(player_->WalletPtr(), before);
    EXPECT_EQ(player_->Wallet().KPointsAmmount(), 0);
    // A new wallet has -1 here, while Play had set 3.
    EXPECT_EQ(player_->Wallet().CurrentSavedLvlId(), -1);
    EXPECT_EQ(before->KPointsAmmount(), 1200) << "whoever kept the old wallet keeps the old values";
}

TEST_F(PlayerManagerTest, ABadSaveFileLeavesTheStateSaysWhyAndTheNextSaveIsGood) {
    player_->Wallet().AddKPoints(42);
    player_->Save(Folder());
    // Serves twice: cut short or edited it gives the bad files, and whole it is the text the next
    // save must produce.
    const std::string good = FileText();
    const std::string goodData = nlohmann::json::parse(good)["data"].dump();
    // Wraps the data in a valid header, so only the data itself can be the reason for the
    // rejection.
    auto withData = [](const std::string& data) {
        return R"({"format": "corvane-memento", "version": 1, "type": "PlayerManagerMemento", "data": )" + data + "}";
    };
    // Starts from the good data on each call, so one case does not change another. The value is
    // parsed as JSON, so a text value needs its own quotes inside the raw string.
    auto withWallet = [&](const char* field, const char* value) {
        nlohmann::json data = nlohmann::json::parse(goodData);
        data["walletSave"][field] = nlohmann::json::parse(value);
        return withData(data.dump());
    };
    struct Case {
        const char* name;
        std::string text;
        // A piece of the expected log line, not the whole message.
        const char* why;
    };
    // NaN and Infinity are written as quoted text, since JSON has no number for them and the
    // helper could not parse them bare.
    const Case cases[] = {
        {"empty", "", "the file is empty"},
        {"truncated", good.substr(0, good.size() / 2), "not valid JSON"},
        {"damaged", "\x01\x02garbage{", "not valid JSON"},
        {"a list instead of a memento", "[1, 2]", "instead of a memento"},
        {"another memento type",
         R"({"format": "corvane-memento", "version": 1, "type": "MapManagerMemento", "data": {}})",
         "expected a PlayerManagerMemento"},
        {"a newer version",
         R"({"format": "corvane-memento", "version": 2, "type": "PlayerManagerMemento", "data": {}})", "newer version"},
        {"no wallet", withData("{}"), "walletSave"},
        {"K-points as text", withWallet("kPointsAmmount", R"("many")"), "kPointsAmmount"},
        {"negative K-points", withWallet("kPointsAmmount", "-5"), "should not be below 0"},
        {"an unknown mode", withWallet("unlockedModes", R"(["WARP"])"), "WARP"},
        {"seven stars", withWallet("finishedLvls", R"([{"scenarioId": 1, "scenarioTimeMs": 5, "rewardStars": 7}])"),
         "rewardStars"},
        {"a record without time", withWallet("finishedLvls", R"([{"scenarioId": 1, "rewardStars": 1}])"),
         "scenarioTimeMs"},
        {"a best time as text",
         withWallet("finishedLvls", R"([{"scenarioId": 1, "scenarioTimeMs": 5, "rewardStars": 1, "bestTimeMs": "x"}])"),
         "bestTimeMs"},
        {"a best time below zero",
         withWallet("finishedLvls", R"([{"scenarioId": 1, "scenarioTimeMs": 5, "rewardStars": 1, "bestTimeMs": -1}])"),
         "bestTimeMs"},
        {"a record time that is no number",
         withWallet("finishedLvls", R"([{"scenarioId": 1, "scenarioTimeMs": "NaN", "rewardStars": 1}])"),
         "scenarioTimeMs"},
        {"a record time below zero",
         withWallet("finishedLvls", R"([{"scenarioId": 1, "scenarioTimeMs": -5, "rewardStars": 1}])"),
         "scenarioTimeMs"},
        {"infinite all-time K-points", withWallet("kPointsAmmountAllTheTime", R"("Infinity")"),
         "kPointsAmmountAllTheTime"},
        {"all-time K-points below zero", withWallet("kPointsAmmountAllTheTime", "-1"), "kPointsAmmountAllTheTime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine::AtomicFile::Write(File(), c.text));
        // Brings the state back to a new wallet with 42 K-points, the same as behind the good
        // text. The pointer is taken afterwards, because the reset itself replaces the wallet.
        player_->ResetGameData();
        player_->Wallet().AddKPoints(42);
        const std::shared_ptr<PlayerWallet> before = player_->WalletPtr();
        // Started after the reset and right before the load, so the lines of this load are in the
        // capture and earlier ones are not.
        engine::LogCapture capture;

        player_->Load(Folder());

        EXPECT_EQ(player_->WalletPtr(), before) << "the state is kept";
        // A rejected file still counts as a finished load; the manager goes on with what it had.
        EXPECT_TRUE(player_->IsLoaded());
        bool named = false;
        for (const std::string& line : capture.Lines()) {
            // Path and reason must be in one line, so a log that names the file in one place and
            // the reason in another does not pass.
            if (line.find(File().string()) != std::string::npos && line.find(c.why) != std::string::npos) named = true;
        }
        EXPECT_TRUE(named) << "a line names the file and says " << c.why;
        EXPECT_TRUE(capture.Contains("[LOAD] Manager PlayerManager has no saved memento and contains default data"));

        player_->Save(Folder());
        // The state was not touched, so the save replaces the bad file with exactly the bytes from
        // the start.
        EXPECT_EQ(FileText(), good) << "the next save writes a good file";
    }
}

TEST_F(PlayerManagerTest, PerkValuesAreSavedWithTheWalletAndReplacedOnLoadAndReset) {
    ParentValues& perks = player_->PlayerParentValues();
    perks.ConnectionSpeedPerksValue().AddPercentValue(50.0f);
    perks.ChargeCapacityPerksValue().AddNormalValue(7);
    perks.AvailableModes().push_back(NodeModeType::ATTACK);
    player_->Save(Folder());
    const std::string first = FileText();

    // Taken before the reset and held, for the same reason as with the wallet: the old object must
    // live for the comparison to mean anything.
    std::shared_ptr<ParentValues> before = player_->PlayerParentValuesPtr();
    player_->ResetGameData();
    EXPECT_NE(player_->PlayerParentValuesPtr(), before);
    EXPECT_EQ(player_->PlayerParentValues().ConnectionSpeedPerksValue().PercentValue(), 0.0f);

    player_->Load(Folder());
    // Asked for again after the load, because the perks reference from the beginning still refers
    // to the object that the reset replaced.
    const ParentValues& loaded = player_->PlayerParentValues();
    EXPECT_EQ(loaded.ConnectionSpeedPerksValue().PercentValue(), 50.0f);
    EXPECT_EQ(loaded.ChargeCapacityPerksValue().NormalValue(), 7);
    EXPECT_EQ(loaded.AvailableModes(), std::vector<NodeModeType>{NodeModeType::ATTACK});
    player_->Save(Folder());
    // Equal bytes also cover the parts of the save that are not checked one by one above.
    EXPECT_EQ(FileText(), first);
}

TEST_F(PlayerManagerTest, ASaveWithoutPerkValuesLoadsWithDefaultOnes) {
    player_->Wallet().AddKPoints(70);
    // A value other than the default, so the zero after the load shows that the perk values were
    // replaced and not just left alone.
    player_->PlayerParentValues().AttackMultiplierPerksValue().AddNormalValue(1.0f);
    player_->Save(Folder());
    nlohmann::json file = nlohmann::json::parse(FileText());
    file["data"].erase("playerParentValuesSave");
    ASSERT_TRUE(engine::AtomicFile::Write(File(), file.dump()));

    player_->Load(Folder());
    EXPECT_EQ(player_->Wallet().KPointsAmmount(), 70);
    EXPECT_EQ(player_->PlayerParentValues().AttackMultiplierPerksValue().NormalValue(), 0.0f);
}

TEST_F(PlayerManagerTest, ThePlayerParentOfABattleTakesThePerkValuesObjectItself) {
    player_->AttachEvents();
    PlayerNodeParent parent(1);
    parent.Initialize({});
    // The parent shares the manager's object instead of copying it, so both see the same perk
    // values.
    EXPECT_EQ(parent.SharedModifiersValues(), player_->PlayerParentValuesPtr());
    parent.CleanData();
    player_->DetachEvents();
    PlayerNodeParent withoutManager(1);
    withoutManager.Initialize({});
    // With the manager detached the parent must still have values, but an object that is not the
    // manager's.
    EXPECT_NE(withoutManager.SharedModifiersValues(), player_->PlayerParentValuesPtr());
    EXPECT_NE(withoutManager.SharedModifiersValues(), nullptr);
    withoutManager.CleanData();
}

}  // namespace
