#include <signal.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "app/CheckoutFolder.h"
#include "common/CommonExtensions.h"
#include "common/SceneLabelText.h"
#include "content/UILayoutFiles.h"
#include "devtools/AppVersionDisplayer.h"
#include "devtools/DeviceOptimizationManager.h"
#include "devtools/KAPCheatsBuild.h"
#include "devtools/KAPCheatsManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/files/Folders.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlFrameClock.h"
#include "engine/sdl/SdlInputBackend.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "flow/GameManager.h"
#include "gameroot/GameScenes.h"
#include "progression/PlayerManager.h"
#include "services/MobileServicesManager.h"
#include "services/ScreenshotCapturer.h"
#include "ui/framework/LayoutBuilder.h"

namespace {

using FD::Frameworks::DeviceOptimisationFramework::DeviceOptimizationManager;

// The start-up has a 2 s wait; far more than that without reaching the menu is a failure.
constexpr int kMenuFrameLimit = 60 * 60;
constexpr float kDefaultScreenshotSeconds = 3.0f;
constexpr int kUsageExitCode = 2;

volatile std::sig_atomic_t stopRequested = 0;

// Only sets the flag the frame loop reads, which then ends the game through its shutdown save.
void RequestStop(int) { stopRequested = 1; }

// SIGINT and SIGTERM end the game after the frame they arrive in. The handler stays: a
// supervisor may deliver the same stop twice (GNU timeout signals the child and its group).
void HandleTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

constexpr const char* kUsage =
    "Usage: corvane [options]\n"
    "  --help               print these options and exit\n"
    "  --headless           run without a window until stopped (or for --seconds)\n"
    "  --exit-after-menu    stop once the main menu has loaded\n"
    "  --ui-reload          F5 reads the screens' layouts and theme again from the checkout's data/UI\n"
    "                       (always on in debug builds)\n"
    "  --seconds S          stop after S seconds (with --screenshot: S seconds of game frames, default 3)\n"
    "  --screenshot FILE    draw offscreen for --seconds of 1/60 s frames, write the last as a PNG, exit\n"
    "  --size WxH           the window's size in pixels (default 1280x720)\n"
    "  --scenario FOLDER    start with the scenario in FOLDER\n"
    "  --cheats             the developer's cheats menu (F2 or a double tap with a finger); debug builds\n"
    "                       always have it\n"
    "  --verbose            the whole debug log on stderr (otherwise only its warnings and errors;\n"
    "                       the log file corvane.log in the data folder keeps every line)\n"
    "  --consent accept|decline\n"
    "                       answer the data-privacy question without its dialog; runs without a\n"
    "                       window (--headless, --screenshot) never show it and default to accept\n"
    "Without options the game opens its window; Alt+Enter switches to full screen, F11 writes a\n"
    "screenshot_<code>.png into the data folder.\n";

struct Options {
    bool help = false;
    bool headless = false;
    bool exitAfterMenu = false;
    bool uiReload = false;
    bool verbose = false;
    bool cheats = false;
    float seconds = 0.0f;  // 0: until stopped
    bool secondsGiven = false;
    std::string screenshot;
    int width = 1280;
    int height = 720;
    std::string scenario;
    bool consentAccept = true;
    bool consentGiven = false;
};

std::optional<int> ParseDimension(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 16 || value > 16384) return std::nullopt;
    return value;
}

std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const std::optional<int> width = ParseDimension(text.substr(0, x));
    const std::optional<int> height = ParseDimension(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return std::pair{*width, *height};
}

// None, after the reason and the usage on stderr, for a command line the game does not take.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    auto refuse = [](const std::string& reason) {
        std::fprintf(stderr, "corvane: %s\n%s", reason.c_str(), kUsage);
        return std::optional<Options>{};
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        const bool hasValue = i + 1 < argc;
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--exit-after-menu") {
            options.exitAfterMenu = true;
        } else if (argument == "--ui-reload") {
            options.uiReload = true;
        } else if (argument == "--verbose") {
            options.verbose = true;
        } else if (argument == "--cheats") {
            options.cheats = true;
        } else if (argument == "--seconds" && hasValue) {
            options.seconds = CommonExtensions::ParseToFloat(argv[++i]);
            options.secondsGiven = true;
        } else if (argument == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (argument == "--size" && hasValue) {
            const std::optional<std::pair<int, int>> size = ParseSize(argv[++i]);
            if (!size) return refuse(std::string("bad window size ") + argv[i] + " (expected WxH, e.g. 1280x720)");
            options.width = size->first;
            options.height = size->second;
        } else if (argument == "--scenario" && hasValue) {
            options.scenario = argv[++i];
        } else if (argument == "--consent" && hasValue) {
            const std::string_view answer(argv[++i]);
            if (answer != "accept" && answer != "decline")
                return refuse(std::string("bad consent answer ") + argv[i] + " (expected accept or decline)");
            options.consentAccept = answer == "accept";
            options.consentGiven = true;
        } else if (argument == "--seconds" || argument == "--screenshot" || argument == "--size" ||
                   argument == "--scenario" || argument == "--consent") {
            return refuse(std::string("option ") + argv[i] + " needs a value");
        } else {
            return refuse(std::string("unknown option ") + argv[i]);
        }
    }
    if (!options.screenshot.empty() && options.headless) return refuse("--screenshot draws; it cannot be --headless");
    if (!options.screenshot.empty() && !options.secondsGiven) options.seconds = kDefaultScreenshotSeconds;
    // A headless run without --headless (no display) stops at the main menu, as it always has.
    return options;
}

void PrintMenuReached(const GameManager& game) {
    std::printf("Scene: %s\n", SceneLabelToString(game.ActualSetScene()).c_str());
    std::printf("Managers:");
    for (const IManager* manager : game.Managers()) std::printf(" %s", std::string(manager->TypeName()).c_str());
    std::printf("\n");
    if (KAPCheatsManager::Instance() != nullptr) std::printf("Cheats menu: present\n");
    if (const PlayerManager* player = PlayerManager::Instance()) {
        const PlayerData::PlayerWallet& wallet = player->Wallet();
        std::printf("Player: %d K-points, %d upgrade points, %zu finished scenarios\n", wallet.KPointsAmmount(),
                    wallet.UpgradePointsAmmount(), wallet.FinishedLvls() ? wallet.FinishedLvls()->size() : 0);
    }
    std::fflush(stdout);
}

// How the frames are shown: not at all (headless), in the window, or offscreen into a picture.
struct Display {
    engine::SdlWindow* window = nullptr;
    std::string screenshot;
};

int RunGame(const Options& options, const Display& display) {
    engine::Engine engine;
    DeviceOptimizationManager::AutoInitialize();
    // Live reload reads the checkout's layouts, which a designer edits, when they are there.
#ifdef CORVANE_DEBUG_BUILD
    const bool uiReload = true;
#else
    const bool uiReload = options.uiReload;
#endif
    std::shared_ptr<UILayoutFiles> layouts;
    if (uiReload) {
        std::error_code error;
        const std::filesystem::path checkout = CheckoutUIFolder();
        layouts = std::filesystem::is_directory(checkout, error) ? std::make_shared<UILayoutFiles>(checkout)
                                                                 : std::make_shared<UILayoutFiles>();
        engine.GetInput().OnKeyDown.Subscribe(layouts.get(), [&engine, layouts](const engine::KeyPress& key) {
            if (key.key != engine::KeyCode::F5 || key.alt || key.ctrl) return;
            const int screens = ReloadOpenScreens(engine, *layouts);
            engine::Debug::Log(fmt::format("F5: data/UI read again; open screens updated: {} (from {})", screens,
                                           layouts->Folder().string()));
        });
    }
    GameScenes::Register(engine, true, layouts);
    engine::SdlRenderer* renderer = nullptr;
    const bool screenshot = !display.screenshot.empty();
    if (display.window != nullptr) {
        // A screenshot keeps the engine's fixed 1/60 s frames, so it shows the same moment every run.
        if (!screenshot) engine.SetFrameClock(std::make_unique<engine::SdlFrameClock>());
        engine.SetInputBackend(std::make_unique<engine::SdlInputBackend>(*display.window));
        auto owned = std::make_unique<engine::SdlRenderer>(*display.window);
        renderer = owned.get();
        engine.SetRenderer(std::move(owned));
        display.window->PublishSize(engine);
        // The clipboard, the browser and the screenshot key need a window the player sees.
        if (!screenshot) {
            engine.SetDesktopServices(renderer);
            engine::Object* capturer = engine.CreateObject("ScreenshotCapturer");
            engine.DontDestroyOnLoad(capturer);
            capturer->AddComponent<ScreenshotCapturer>();
        }
        // The options screen switches full screen through the window; a screenshot's window is
        // offscreen and has none to switch.
        if (!screenshot) engine.SetWindowControl(display.window);
        // A screenshot is silent; a window plays sound when the machine has a device. A window
        // nobody sees (tests, automation) mixes into SDL's dummy device unless told otherwise.
        if (!screenshot) {
            const std::string& video = display.window->VideoDriver();
            if ((video == "offscreen" || video == "dummy") && std::getenv("SDL_AUDIODRIVER") == nullptr) {
                ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            }
            engine.SetAudioBackend(std::make_unique<engine::SdlAudio>());
        }
    }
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

    int frameLimit = options.seconds > 0.0f ? static_cast<int>(options.seconds * 60.0f + 0.5f) : -1;
    if (screenshot) frameLimit = std::max(frameLimit, 1);
    const bool stopAtMenu = options.exitAfterMenu && !screenshot;
    // The window's frames take real time; headless and screenshot frames are 1/60 s each.
    const bool realTime = display.window != nullptr && !screenshot;
    // The window paces itself instead of spinning: to 60 frames a second without vsync, and
    // with it to at most 250 (some drivers report vsync and never wait).
    const bool paceWindow = realTime;
    const auto frameStep =
        std::chrono::microseconds(display.window != nullptr && display.window->HasVSync() ? 4000 : 16667);
    auto nextFrame = std::chrono::steady_clock::now();
    int exitCode = EXIT_SUCCESS;
    bool menuPrinted = false;
    for (int frame = 0; !engine.QuitRequested() && stopRequested == 0; ++frame) {
        if (frameLimit >= 0 && frame >= frameLimit && !realTime) break;
        if (realTime && options.seconds > 0.0f && engine.GetTime().unscaledTimeAsDouble >= options.seconds) break;
        if (renderer != nullptr && screenshot && frame == frameLimit - 1) renderer->CaptureNextFrame();
        engine.Tick();
        if (menuReached && !menuPrinted) {
            menuPrinted = true;
            PrintMenuReached(*game);
            if (stopAtMenu) break;
        }
        const bool menuLate =
            realTime ? engine.GetTime().unscaledTimeAsDouble >= kMenuFrameLimit / 60.0 : frame >= kMenuFrameLimit;
        if (!menuReached && menuLate && stopAtMenu) {
            std::fprintf(stderr, "corvane: the main menu did not load within %d frames\n", kMenuFrameLimit);
            exitCode = EXIT_FAILURE;
            break;
        }
        if (display.window == nullptr && !options.exitAfterMenu) {
            // A headless run that stays on paces itself to real time instead of spinning.
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
        } else if (paceWindow) {
            nextFrame += frameStep;
            const auto now = std::chrono::steady_clock::now();
            if (nextFrame < now) nextFrame = now;
            std::this_thread::sleep_until(nextFrame);
        }
    }
    if (screenshot && exitCode == EXIT_SUCCESS) {
        if (renderer != nullptr && renderer->SaveCapture(display.screenshot)) {
            std::printf("Screenshot written to %s\n", display.screenshot.c_str());
        } else {
            std::fprintf(stderr, "corvane: cannot write the screenshot %s\n", display.screenshot.c_str());
            exitCode = EXIT_FAILURE;
        }
    }
    // The quit notice is the application's shutdown: the lifecycle manager saves here.
    engine.RequestQuit();
    return exitCode;
}

// The offscreen window of a screenshot: SDL's offscreen driver unless the user named one, then
// the dummy driver with the software renderer, which needs no graphics stack at all.
std::unique_ptr<engine::SdlWindow> OpenOffscreenWindow(const engine::SdlWindow::Options& windowOptions) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen == nullptr || *chosen == '\0') ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto window = std::make_unique<engine::SdlWindow>(windowOptions);
    if (window->IsOpen() || (chosen != nullptr && *chosen != '\0')) return window;
    std::fprintf(stderr, "corvane: offscreen drawing failed (%s); using the software renderer\n",
                 window->Error().c_str());
    window.reset();
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    return std::make_unique<engine::SdlWindow>(windowOptions);
}

bool EnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The game's window on a driver that shows it, or none after saying why (the game then runs
// headless). SDL may settle for its offscreen driver when the display fails to answer, so the
// driver the window got is checked, and a display that was asked for is tried once more by name.
std::unique_ptr<engine::SdlWindow> OpenVisibleWindow(const engine::SdlWindow::Options& windowOptions) {
    using Kind = engine::SdlWindow::VideoDriverVerdict::Kind;
    engine::SdlWindow::VideoRequest request;
    request.driverChosen = EnvironmentSet("SDL_VIDEODRIVER");
    request.x11Display = EnvironmentSet("DISPLAY");
    request.waylandDisplay = EnvironmentSet("WAYLAND_DISPLAY");
    std::string failures;
    if (!request.driverChosen && !request.x11Display && !request.waylandDisplay) {
        // No display to race with: the probe tells, without a window, whether one would be seen.
        const std::string probed = engine::SdlWindow::ProbeVideoDriver();
        if (engine::SdlWindow::JudgeVideoDriver(probed, request).kind != Kind::Use) {
            std::printf("corvane: no display available; running headless (use --headless to choose this)\n");
            return nullptr;
        }
    }
    while (true) {
        auto window = std::make_unique<engine::SdlWindow>(windowOptions);
        const std::string got = window->IsOpen() ? window->VideoDriver() : std::string();
        const engine::SdlWindow::VideoDriverVerdict verdict = engine::SdlWindow::JudgeVideoDriver(got, request);
        if (verdict.kind == Kind::Use) return window;
        const std::string what = got.empty() ? "no window (" + window->Error() + ")"
                                             : "a window on SDL's \"" + got + "\" video driver, which shows nothing";
        failures += (failures.empty() ? "" : "; then ") + what;
        window.reset();
        if (verdict.kind == Kind::Retry) {
            engine::Debug::LogWarning("corvane: the display gave " + what + "; trying SDL's \"" + verdict.retryDriver +
                                      "\" driver by name");
            ::setenv("SDL_VIDEODRIVER", verdict.retryDriver.c_str(), 1);
            request.retried = true;
            continue;
        }
        if (request.retried) ::unsetenv("SDL_VIDEODRIVER");
        if (request.x11Display || request.waylandDisplay) {
            const char* display = std::getenv(request.x11Display ? "DISPLAY" : "WAYLAND_DISPLAY");
            std::fprintf(stderr,
                         "corvane: no visible window could be opened on the display %s (%s); running headless\n",
                         display, failures.c_str());
        } else {
            std::printf("corvane: no display available; running headless (use --headless to choose this)\n");
        }
        return nullptr;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> parsed = ParseOptions(argc, argv);
    if (!parsed) return kUsageExitCode;
    Options options = *parsed;
    if (options.help) {
        std::printf("%s", kUsage);
        return EXIT_SUCCESS;
    }
    HandleTerminationSignals();
    if (!options.scenario.empty()) GameScenes::SetStartScenario(options.scenario);
    if (options.cheats) KAPCheatsBuild::EnableForThisRun();

    // The developer's lines are for the log file; the terminal shows what needs the player.
    engine::Debug::SetConsoleLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    engine::Folders::OpenLogFile();
    std::printf("Corvane %s\n", AppVersionDisplayer::GetCurrentAppVersionInfo().c_str());

    engine::SdlWindow::Options windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    // The window outlives the engine, whose renderer draws into it.
    std::unique_ptr<engine::SdlWindow> window;
    Display display;
    if (!options.screenshot.empty()) {
        windowOptions.vsync = false;
        windowOptions.restoreFullscreen = false;
        window = OpenOffscreenWindow(windowOptions);
        if (!window->IsOpen()) {
            std::fprintf(stderr, "corvane: cannot draw offscreen: %s\n", window->Error().c_str());
            return EXIT_FAILURE;
        }
        display.screenshot = options.screenshot;
    } else if (!options.headless) {
        window = OpenVisibleWindow(windowOptions);
        if (window == nullptr) options.headless = true;
    }
    display.window = window.get();
    // Only a window the player sees can ask for consent; other runs, and a window told the
    // answer, answer from --consent.
    const bool asksForConsent = window != nullptr && options.screenshot.empty() && !options.consentGiven;
    MobileServicesManager::SetConsentWithoutWindowDefault(asksForConsent ? std::nullopt
                                                                         : std::optional<bool>(options.consentAccept));
    const int exitCode = RunGame(options, display);
    std::printf("Log file in %s\n", (engine::Folders::PersistentDataPath() / "corvane.log").string().c_str());
    return exitCode;
}
