#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "common/CommonExtensions.h"
#include "devtools/AppVersionDisplayer.h"
#include "devtools/DeviceOptimizationManager.h"
#include "engine/core/Engine.h"
#include "engine/files/Folders.h"
#include "flow/GameManager.h"
#include "gameroot/GameScenes.h"
#include "common/SceneLabelText.h"
#include "progression/PlayerManager.h"

namespace {

using FD::Frameworks::DeviceOptimisationFramework::DeviceOptimizationManager;

// The start-up has a 2 s wait; far more than that without reaching the menu is a failure.
constexpr int kMenuFrameLimit = 60 * 60;

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

struct Options {
    bool headless = false;
    bool exitAfterMenu = false;
    float seconds = 0.0f;  // 0: until stopped
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--exit-after-menu") {
            options.exitAfterMenu = true;
        } else if (argument == "--seconds" && i + 1 < argc) {
            options.seconds = CommonExtensions::ParseToFloat(argv[++i]);
        } else {
            std::fprintf(stderr, "corvane: unknown option %s\n", argv[i]);
        }
    }
    // Without flags the game runs its start-up and stops at the main menu; --headless keeps it going.
    if (!options.headless) options.exitAfterMenu = true;
    return options;
}

void PrintMenuReached(const GameManager& game) {
    std::printf("Scene: %s\n", SceneLabelToString(game.ActualSetScene()).c_str());
    std::printf("Managers:");
    for (const IManager* manager : game.Managers()) std::printf(" %s", std::string(manager->TypeName()).c_str());
    std::printf("\n");
    if (const PlayerManager* player = PlayerManager::Instance()) {
        const PlayerData::PlayerWallet& wallet = player->Wallet();
        std::printf("Player: %d K-points, %d upgrade points, %zu finished scenarios\n", wallet.KPointsAmmount(),
                    wallet.UpgradePointsAmmount(), wallet.FinishedLvls() ? wallet.FinishedLvls()->size() : 0);
    }
    std::fflush(stdout);
}

int RunGame(const Options& options) {
    engine::Engine engine;
    DeviceOptimizationManager::AutoInitialize();
    GameScenes::Register(engine);
    engine.GetScenes().LoadScene(GameScenes::kStartupSceneIndex);

    GameManager* game = GameManager::Instance();
    if (game == nullptr) {
        std::fprintf(stderr, "corvane: the start-up scene has no game manager\n");
        return EXIT_FAILURE;
    }
    bool menuReached = false;
    game->OnSceneLabelChanged.Subscribe(&menuReached, [&menuReached](SceneLabel label) {
        if (label == SceneLabel::MAIN_MENU) menuReached = true;
    });

    const int frameLimit = options.seconds > 0.0f ? static_cast<int>(options.seconds * 60.0f + 0.5f) : -1;
    int exitCode = EXIT_SUCCESS;
    bool menuPrinted = false;
    for (int frame = 0; !engine.QuitRequested() && stopRequested == 0; ++frame) {
        if (frameLimit >= 0 && frame >= frameLimit) break;
        engine.Tick();
        if (menuReached && !menuPrinted) {
            menuPrinted = true;
            PrintMenuReached(*game);
            if (options.exitAfterMenu) break;
        }
        if (!menuReached && frame >= kMenuFrameLimit && options.exitAfterMenu) {
            std::fprintf(stderr, "corvane: the main menu did not load within %d frames\n", kMenuFrameLimit);
            exitCode = EXIT_FAILURE;
            break;
        }
        // A headless run that stays on paces itself to real time instead of spinning.
        if (!options.exitAfterMenu) std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    // The quit notice is the application's shutdown: the lifecycle manager saves here.
    engine.RequestQuit();
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    engine::Folders::OpenLogFile();
    std::printf("Corvane %s\n", AppVersionDisplayer::GetCurrentAppVersionInfo().c_str());
    if (!options.headless) {
        std::printf(
            "Corvane runs without a window: the start-up scene, the preloader (which unpacks the official\n"
            "scenarios on a first start) and the main menu scene, then it stops.\n"
            "Use --headless to keep it running; corvane-sim plays battles headless.\n\n");
    }
    const int exitCode = RunGame(options);
    std::printf("Log file in %s\n", (engine::Folders::PersistentDataPath() / "corvane.log").string().c_str());
    return exitCode;
}
