#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "e2e/GameProgram.h"

#include "common/ManagersContentSetup.h"
#include "engine/core/Engine.h"
#include "engine/files/Folders.h"
#include "engine/widgets/RectTransform.h"
#include "gameroot/GameScenes.h"
#include "support/CommandRun.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "ui/battle/TopPanelUIView.h"
#include "ui/framework/ValueToggle.h"

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kX11Sanitized = true;
#else
constexpr bool kX11Sanitized = false;
#endif

constexpr int kX11WindowWidth = 1280;
constexpr int kX11WindowHeight = 720;

std::string WindowSize() { return std::to_string(kX11WindowWidth) + "x" + std::to_string(kX11WindowHeight); }

struct WindowPixel {
    int x = 0;
    int y = 0;
};

// Where a speed toggle of the battle's top panel lies in a 1280 x 720 window: the panel is laid
// out on the reference screen, which such a window shows at 2/3 of its size.
// The layout is read from a game scene built headless on folders of its own.
WindowPixel SpeedTogglePixel(const fs::path& folder, float speed) {
    ScopedEnvironment environment;
    environment.Set("CORVANE_DATA_HOME", folder.string());
    environment.Set("CORVANE_CONFIG_HOME", (folder / "config").string());
    engine::Engine engine;
    GameScenes::Register(engine);
    const ManagersContentSetup* content = ManagersContentSetup::Instance();
    const int game = content != nullptr ? content->GetSceneIndexByLabel(SceneLabel::GAME) : -1;
    if (game < 0) return {-1, -1};
    engine.GetScenes().LoadScene(game);
    engine.Tick();
    auto* view = engine.FindObjectOfType<TopPanelUIView>();
    if (view == nullptr) return {-1, -1};
    for (const ValueToggle* toggle : view->SpeedToggles().Toggles()) {
        if (toggle->Value() != speed) continue;
        const engine::Vector2 center = toggle->GetComponent<engine::RectTransform>()->ScreenRect().Center();
        const float scale = kX11WindowHeight / engine::RectTransform::kReferenceSize.y;
        return {static_cast<int>(center.x * scale), static_cast<int>(center.y * scale)};
    }
    return {-1, -1};
}

// Inside a virtual X display: starts the game, waits for its window and the battle, clicks the
// x2 and then the x1 speed toggle with real pointer events, each time waiting for the game to
// log the new speed, and stops the game with SIGTERM. Every wait gives up after a bounded
// number of polls; the script reports what it saw and the game's exit code.
constexpr const char* kX11Script = R"script(#!/bin/sh
game="$1"; home="$2"; size="$3"; fastX="$4"; fastY="$5"; normalX="$6"; normalY="$7"
log="$home/corvane.log"
# A game that does not stop is killed, which fails the exit check.
timeout -s KILL 180 "$game" --consent accept --scenario Scenario01 --size "$size" > "$home/game.out" 2>&1 &
pid=$!
wid=$(timeout 60 xdotool search --sync --name '^Corvane$' | head -n 1)
if [ -z "$wid" ]; then echo "no window"; kill -TERM $pid; wait $pid; exit 1; fi
echo "window $(xdotool getwindowgeometry $wid | tr '\n' ' ')"
wait_for() {
  n=0
  while [ $n -lt 300 ]; do
    if grep -q "$1" "$log" 2>/dev/null; then echo "seen $1"; return 0; fi
    n=$((n + 1)); sleep 0.1
  done
  echo "never saw $1"; return 1
}
wait_for "scene GAME"
xdotool windowfocus --sync $wid
xdotool mousemove --window $wid $fastX $fastY click 1
wait_for "Game speed x2"
xdotool mousemove --window $wid $normalX $normalY click 1
wait_for "Game speed x1"
kill -TERM $pid
wait $pid
echo "game exit $?"
)script";

using X11Run = CommandRun;

X11Run RunInVirtualDisplay(const fs::path& home, const WindowPixel& fast, const WindowPixel& normal) {
    const fs::path script = home / "drive.sh";
    std::ofstream(script) << kX11Script;
    ScopedEnvironment environment;
    environment.Set("CORVANE_DATA_HOME", home.string());
    environment.Set("CORVANE_CONFIG_HOME", (home / "config").string());
    environment.Unset("SDL_VIDEODRIVER");
    environment.Unset("WAYLAND_DISPLAY");
    if (kX11Sanitized) {
        // Mesa's OpenGL drivers keep memory past their unloading, which the leak checker reports.
        environment.Set("SDL_RENDER_DRIVER", "software");
        // So do the X11 and D-Bus libraries SDL loads for a real display, from modules gone by
        // the end of the process; the game's own leaks are checked by the offscreen tests, and
        // every other sanitizer check stays on.
        const char* options = std::getenv("ASAN_OPTIONS");
        environment.Set("ASAN_OPTIONS", std::string(options != nullptr ? options : "") + ":detect_leaks=0");
    } else {
        environment.Unset("SDL_RENDER_DRIVER");
    }
    const std::string command = "xvfb-run -a -s '-screen 0 1600x900x24' sh '" + script.string() + "' '" +
                                e2e::GameBinary().string() + "' '" + home.string() + "' " + WindowSize() + " " +
                                std::to_string(fast.x) + " " + std::to_string(fast.y) + " " + std::to_string(normal.x) +
                                " " + std::to_string(normal.y) + " 2>&1";
    return RunCommand(command);
}

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The real game in a real X11 window under Xvfb, clicked with xdotool: the clicks reach the top
// panel, SIGTERM ends the game cleanly and the shutdown keeps the battle.
TEST(X11WindowTest, RealClicksSetTheGameSpeedAndSigtermSavesAndExitsCleanly) {
    if (!e2e::OnPath("xvfb-run") || !e2e::OnPath("xdotool")) {
        GTEST_SKIP() << "xvfb-run and xdotool are needed to drive a real X11 window";
    }
    ASSERT_TRUE(fs::exists(e2e::GameBinary())) << "no game binary at " << e2e::GameBinary();
    ScratchFolder layout;
    const WindowPixel fast = SpeedTogglePixel(layout.Path(), 2.0f);
    const WindowPixel normal = SpeedTogglePixel(layout.Path(), 1.0f);
    ASSERT_GT(fast.x, 0);
    ASSERT_GT(normal.x, 0);
    ASSERT_NE(fast.x, normal.x);

    ScratchFolder home;
    const X11Run run = RunInVirtualDisplay(home.Path(), fast, normal);
    const std::string game = ReadWhole(home / "game.out");
    EXPECT_EQ(run.exitCode, 0) << run.output << game;
    EXPECT_NE(run.output.find("Geometry: " + WindowSize()), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("seen Game speed x2"), std::string::npos) << run.output << game;
    EXPECT_NE(run.output.find("seen Game speed x1"), std::string::npos) << run.output << game;
    EXPECT_NE(run.output.find("game exit 0\n"), std::string::npos) << run.output << game;

    const std::string log = ReadWhole(home / "corvane.log");
    const std::size_t slower = log.find("Game speed x1");
    ASSERT_NE(slower, std::string::npos) << log;
    EXPECT_LT(log.find("Game speed x2"), slower) << "the clicks arrived in order";
    EXPECT_NE(log.find("Battle kept in", slower), std::string::npos) << "the shutdown saved the battle\n" << log;
    EXPECT_TRUE(fs::exists(home / "GameSave" / "PlayerManagerSave.corVane"));
    EXPECT_TRUE(fs::exists(home / "GameSave" / "ScenarioSave" / "MapManagerSave.corVane"));
}

}  // namespace
