// The player's progress is on disk as soon as a purchase or another change of the wallet outside
// a battle is made: a game killed right after it (no shutdown save) starts again with it.

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "common/ManagersContentSetup.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "flow/FlowTestSupport.h"
#include "flow/GameManager.h"
#include "flow/SaveLoadManager.h"
#include "gameroot/GameScenes.h"
#include "progression/PlayerManager.h"
#include "progression/TechnologyTreeManager.h"
#include "progression/TechnologyTreeSettings.h"
#include "scenarios/ScenariosContentSettings.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

// The shipped game run to its main menu on the folders the environment names.
class MenuOfTheShippedGame {
public:
    // The two settings instances are reset before the scenes are registered, so nothing read by an
    // earlier game in the process carries over. The loop ends at the first menu frame and gives up
    // after 60 * 40 = 2400 ticks. Giving up raises no error here, so a caller has to check
    // AtMenu() before it touches a manager.
    MenuOfTheShippedGame() {
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
        GameScenes::Register(engine_);
        engine_.GetScenes().LoadScene(GameScenes::kStartupSceneIndex);
        for (int frame = 0; frame < 60 * 40 && !AtMenu(); ++frame) engine_.Tick();
    }
    // The body runs before engine_ is destroyed, so the settings instances are reset while the
    // engine still exists.
    ~MenuOfTheShippedGame() {
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
    }
    MenuOfTheShippedGame(const MenuOfTheShippedGame&) = delete;
    MenuOfTheShippedGame& operator=(const MenuOfTheShippedGame&) = delete;

    // Static because it asks the global GameManager. Null counts as not at the menu, which covers
    // the first frames of the startup scene.
    static bool AtMenu() {
        const GameManager* game = GameManager::Instance();
        return game != nullptr && game->ActualSetScene() == SceneLabel::MAIN_MENU;
    }
    void Frame() { engine_.Tick(); }

private:
    engine::Engine engine_;
};

// Needs a running game whose PlayerManager exists, since the instance is dereferenced unchecked.
// Fetch the wallet again for each game.
PlayerData::PlayerWallet& LiveWallet() { return PlayerManager::Instance()->Wallet(); }

int FirstRootUpgrade() { return TechnologyTree::TechnologyTreeSettings::Instance().GetRootUpgradesIds().front(); }

// The point is added only when the wallet gives up its price: from 1000 K-points at a price of
// 100, 900 remain and one upgrade point is held.
void BuyUpgradePoint() {
    const int price = TechnologyTreeManager::Instance()->GetNextUPCost();
    if (LiveWallet().TrySubstractKPoints(price)) LiveWallet().AddUpgradePoints(1);
}

// The result of the purchase is dropped; a refused one shows later as a wallet that differs from
// the case.
void BuyFirstRootUpgrade() {
    const TechnologyTree::UpgradeNode* upgrade = TechnologyTreeManager::Instance()->GetUpgradeById(FirstRootUpgrade());
    if (upgrade != nullptr) TechnologyTreeManager::Instance()->TryBuyUpgrade(*upgrade);
}

struct ProgressCase {
    const char* name;
    // What the player does in the menu, after winning 1000 K-points, before the game is killed;
    // the first upgrade point costs 100.
    std::function<void()> act;
    int kPoints;
    int upgradePoints;
    bool ownsRootUpgrade;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const ProgressCase& c, std::ostream* out) { *out << c.name; }

class ProgressSaveTest : public ::testing::TestWithParam<ProgressCase> {
protected:
    // Both folders are set before the fork, so the killed game and the next one work on the same
    // files.
    void SetUp() override {
        environment_.Set("CORVANE_DATA_HOME", (folder_ / "data").string());
        environment_.Set("CORVANE_CONFIG_HOME", (folder_ / "config").string());
    }
    ScratchFolder folder_;
    ScopedEnvironment environment_;
};

TEST_P(ProgressSaveTest, AChangeInTheMenuIsKeptByAGameKilledAFrameLater) {
    const ProgressCase& c = GetParam();
    engine::Debug::SetConsoleEnabled(false);
    // Forked before this test builds an engine, so each process makes its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The game that is killed: it reaches the menu, the player acts, one frame passes.
        MenuOfTheShippedGame game;
        // _exit leaves without returning into GoogleTest, which would otherwise run on in the
        // child as a second copy of the test program.
        if (!MenuOfTheShippedGame::AtMenu()) ::_exit(3);
        LiveWallet().AddKPoints(1000);
        c.act();
        // This single tick is the only time the game gets to write the change. SIGKILL cannot be
        // caught, so no destructor or shutdown code can save it afterwards.
        game.Frame();
        ::kill(::getpid(), SIGKILL);
        ::_exit(4);
    }
    int status = 0;
    // Waiting for the child's end means that it has stopped writing before the next game opens the
    // files.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Only death by SIGKILL counts. A child that never reached the menu exits with 3, which Linux
    // shows as the raw status 768.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the killed game failed, status " << status;

    MenuOfTheShippedGame next;
    engine::Debug::SetConsoleEnabled(true);
    ASSERT_TRUE(MenuOfTheShippedGame::AtMenu());
    const PlayerData::PlayerWallet& wallet = LiveWallet();
    EXPECT_EQ(wallet.KPointsAmmount(), c.kPoints);
    EXPECT_EQ(wallet.UpgradePointsAmmount(), c.upgradePoints);
    EXPECT_EQ(wallet.HasPlayerUpgrade(FirstRootUpgrade()), c.ownsRootUpgrade);
}

INSTANTIATE_TEST_SUITE_P(Changes, ProgressSaveTest,
                         ::testing::Values(ProgressCase{"KPointsWon", [] {}, 1000, 0, false},
                                           ProgressCase{"AnUpgradePointBought", [] { BuyUpgradePoint(); }, 900, 1,
                                                        false},
                                           ProgressCase{"AnUpgradeBought",
                                                        [] {
                                                            BuyUpgradePoint();
                                                            BuyFirstRootUpgrade();
                                                        },
                                                        900, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr std::string_view kPlayerOnlyContent = R"({"managersCollection": [
    {"managerType": "SaveLoadManager", "sceneExist": "NO_SET"},
    {"managerType": "PlayerManager", "sceneExist": ["MAIN_MENU", "GAME"], "saveFileName": "PlayerManagerSave"}]})";

// Stores 250 points, then changes a second PlayerManager that has not loaded them. If the tick
// wrote that wallet out, Load would bring back 1 instead of 250.
TEST(ProgressSaveBeforeLoadTest, AChangeBeforeTheStoredProgressIsLoadedSavesNothingOverIt) {
    flowtest::ContentSetupScope content(kPlayerOnlyContent);
    engine::Engine engine;
    engine::Object* managers = engine.CreateObject("Managers");
    auto* saves = managers->AddComponent<SaveLoadManager>();
    auto* player = managers->AddComponent<PlayerManager>();
    player->Wallet().AddKPoints(250);
    player->Save(saves->DataSavePath());

    auto* fresh = engine.CreateObject("Fresh")->AddComponent<PlayerManager>();
    fresh->Wallet().AddKPoints(1);
    engine.Tick();
    fresh->Load(saves->DataSavePath());
    EXPECT_EQ(fresh->Wallet().KPointsAmmount(), 250);
}

}  // namespace
