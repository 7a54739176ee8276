#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "e2e/GameProgram.h"

#include "common/Constants.h"
#include "engine/files/Folders.h"
#include "flow/CameraSettings.h"
#include "gameroot/GameScenes.h"
#include "support/CommandRun.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "support/SourceTree.h"

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCameraX11Sanitized = true;
#else
constexpr bool kCameraX11Sanitized = false;
#endif

constexpr const char* kCameraX11Scenario = "Scenario01";

std::string CameraX11ReadWhole(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Where the battle's camera looks and how far it sees: the orthographic view of the game on a
// window, worked out here from the same rules so the test can aim at what the player sees.
struct CameraView {
    float x = 0.0f;
    float y = 0.0f;
    float size = 1.0f;
};

struct WorldPoint {
    float x = 0.0f;
    float y = 0.0f;
};

struct Pixel {
    int x = 0;
    int y = 0;
};

float UnitsPerPixel(const CameraView& view, int height) { return 2.0f * view.size / static_cast<float>(height); }

WorldPoint ToWorld(const CameraView& view, float px, float py, int width, int height) {
    const float units = UnitsPerPixel(view, height);
    return {view.x + (px - static_cast<float>(width) * 0.5f) * units,
            view.y - (py - static_cast<float>(height) * 0.5f) * units};
}

Pixel ToPixel(const CameraView& view, const WorldPoint& world, int width, int height) {
    const float units = UnitsPerPixel(view, height);
    return {static_cast<int>(std::lround(static_cast<float>(width) * 0.5f + (world.x - view.x) / units)),
            static_cast<int>(std::lround(static_cast<float>(height) * 0.5f - (world.y - view.y) / units))};
}

struct ShippedNode {
    int id = 0;
    int parentId = 0;
    WorldPoint at;
    std::vector<int> connections;
};

std::vector<ShippedNode> ShippedNodes() {
    const fs::path file =
        fs::path(test_support::SourceTreePath()) / "data" / "Scenarios" / kCameraX11Scenario / "MapManagerSave.corVane";
    std::ifstream in(file);
    const nlohmann::json map = nlohmann::json::parse(in);
    std::vector<ShippedNode> nodes;
    for (const nlohmann::json& node : map.at("data").at("mapNodesSave")) {
        const nlohmann::json& place = node.at("mapPostion");
        nodes.push_back({node.at("nodeId").get<int>(),
                         node.at("parentId").get<int>(),
                         {place.at(0).get<float>(), place.at(1).get<float>()},
                         node.at("connectionsIds").get<std::vector<int>>()});
    }
    return nodes;
}

// A pixel of the window's middle as far from every node as can be found under each view.
Pixel EmptiestPixel(const std::vector<ShippedNode>& nodes, const std::vector<CameraView>& views, int width,
                    int height) {
    Pixel best{width / 2, height / 2};
    float farthest = -1.0f;
    for (int gx = 35; gx <= 65; gx += 2) {
        for (int gy = 40; gy <= 60; gy += 2) {
            const Pixel at{width * gx / 100, height * gy / 100};
            float nearest = std::numeric_limits<float>::max();
            for (const CameraView& view : views) {
                for (const ShippedNode& node : nodes) {
                    const Pixel seen = ToPixel(view, node.at, width, height);
                    nearest = std::min(
                        nearest, std::hypot(static_cast<float>(seen.x - at.x), static_cast<float>(seen.y - at.y)));
                }
            }
            if (nearest > farthest) {
                farthest = nearest;
                best = at;
            }
        }
    }
    return best;
}

// The camera's place as the game logs it at the end of a pan or a zoom.
std::vector<CameraView> LoggedViews(const std::string& log, const std::string& what) {
    const std::string prefix = "Camera " + what + " to (";
    std::vector<CameraView> views;
    for (std::size_t at = log.find(prefix); at != std::string::npos; at = log.find(prefix, at + 1)) {
        CameraView view;
        if (std::sscanf(log.c_str() + at + prefix.size(), "%f, %f), size %f", &view.x, &view.y, &view.size) == 3) {
            views.push_back(view);
        }
    }
    return views;
}

// Inside a virtual X display: starts the game on a scenario, waits for its window and battle,
// then with real pointer events drags empty map up (again until the battle takes it, as the
// loading screen may still cover the map at first), drags it down, turns the wheel two notches
// towards the screen at one point and drags from one node to another, and stops the game with
// SIGTERM, which keeps the battle. Every wait gives up after a bounded number of polls.
constexpr const char* kCameraX11Script = R"script(#!/bin/sh
game="$1"; home="$2"; size="$3"; px="$4"; py="$5"; upY="$6"; downY="$7"; wx="$8"; wy="$9"
shift 9
fx="$1"; fy="$2"; tx="$3"; ty="$4"; scenario="$5"
log="$home/corvane.log"
timeout -s KILL 180 "$game" --consent accept --scenario "$scenario" --size "$size" > "$home/game.out" 2>&1 &
pid=$!
wid=$(timeout 60 xdotool search --sync --name '^Corvane$' | head -n 1)
if [ -z "$wid" ]; then echo "no window"; kill -TERM $pid; wait $pid; exit 1; fi
echo "window $(xdotool getwindowgeometry $wid | tr '\n' ' ')"
count() { c=$(grep -c "$1" "$log" 2>/dev/null); echo "${c:-0}"; }
wait_count() {
  n=0
  while [ $n -lt 100 ]; do
    if [ "$(count "$1")" -ge "$2" ]; then echo "seen $1 x$2"; return 0; fi
    n=$((n + 1)); sleep 0.1
  done
  echo "never saw $1 x$2"; return 1
}
# A press, eight moves and a release; the pointer rests before the release so that the game
# draws a frame with it at the end.
drag() {
  xdotool mousemove --window $wid $1 $2
  sleep 0.1
  xdotool mousedown 1
  i=1
  while [ $i -le 8 ]; do
    xdotool mousemove --window $wid $(($1 + ($3 - $1) * i / 8)) $(($2 + ($4 - $2) * i / 8))
    sleep 0.05
    i=$((i + 1))
  done
  sleep 0.3
  xdotool mouseup 1
}
wait_count "scene GAME" 1
xdotool windowfocus --sync $wid
tries=0
while [ "$(count 'Camera panned to')" -lt 1 ] && [ $tries -lt 20 ]; do
  drag $px $py $px $upY
  wait_count "Camera panned to" 1 > /dev/null
  tries=$((tries + 1))
done
wait_count "Camera panned to" 1
drag $px $py $px $downY
wait_count "Camera panned to" 2
xdotool mousemove --window $wid $wx $wy
sleep 0.1
xdotool click --repeat 2 --delay 40 4
wait_count "Camera zoomed to" 1
sleep 0.5
drag $fx $fy $tx $ty
sleep 0.5
kill -TERM $pid
wait $pid
echo "game exit $?"
)script";

struct CameraX11Case {
    const char* name;
    int width;
    int height;
};

class X11CameraTest : public ::testing::TestWithParam<CameraX11Case> {};

// The real game in a real X11 window under Xvfb, driven with xdotool as a player drives it (on
// a window smaller than the usual 1280 x 720, where a pan of fixed world units a pixel shows):
// the map dragged up and down stays under the pointer, the wheel zooms about the pointer, and
// a drag from the player's node to its neighbour on the moved and zoomed map sends.
TEST_P(X11CameraTest, TheMapFollowsRealDragsAndTheWheelAndASendStillLands) {
    if (!e2e::OnPath("xvfb-run") || !e2e::OnPath("xdotool")) {
        GTEST_SKIP() << "xvfb-run and xdotool are needed to drive a real X11 window";
    }
    ASSERT_TRUE(fs::exists(e2e::GameBinary())) << "no game binary at " << e2e::GameBinary();
    const int width = GetParam().width;
    const int height = GetParam().height;
    const CameraSettings settings = CameraSettings::Load();
    const std::vector<ShippedNode> nodes = ShippedNodes();
    const auto player = std::find_if(nodes.begin(), nodes.end(), [](const ShippedNode& node) {
        return node.parentId == Constants::NODE_PLAYER_PARENT_ID;
    });
    ASSERT_NE(player, nodes.end());
    // The player's neighbour: the node sharing the player's first connection.
    const auto neighbour = std::find_if(nodes.begin(), nodes.end(), [&player](const ShippedNode& node) {
        return node.id != player->id && std::find(node.connections.begin(), node.connections.end(),
                                                  player->connections.front()) != node.connections.end();
    });
    ASSERT_NE(neighbour, nodes.end());

    // Up by an eighth of the window, down by a fifth, then two notches at a point left of the
    // middle: each view follows from the one before by the rules the player expects.
    const CameraView start{0.0f, GameScenes::kGameCameraY, static_cast<float>(settings.defaultCameraDistance)};
    const int up = height / 8;
    const int down = height / 5;
    CameraView afterUp = start;
    afterUp.y -= static_cast<float>(up) * UnitsPerPixel(start, height);
    CameraView afterDown = afterUp;
    afterDown.y += static_cast<float>(down) * UnitsPerPixel(start, height);
    ASSERT_GT(afterUp.y, -settings.cameraBounds.y) << "the pans stay inside the bounds";
    ASSERT_LT(afterDown.y, settings.cameraBounds.y);
    const Pixel pan = EmptiestPixel(nodes, {start, afterUp, afterDown}, width, height);
    const Pixel wheel{width * 2 / 5, height / 2};
    const WorldPoint held = ToWorld(afterDown, static_cast<float>(wheel.x), static_cast<float>(wheel.y), width, height);
    CameraView zoomed = afterDown;
    zoomed.size = afterDown.size / (settings.cameraWheelZoomStep * settings.cameraWheelZoomStep);
    const WorldPoint offset =
        ToWorld({0.0f, 0.0f, zoomed.size}, static_cast<float>(wheel.x), static_cast<float>(wheel.y), width, height);
    zoomed.x = held.x - offset.x;
    zoomed.y = held.y - offset.y;
    ASSERT_LT(std::abs(zoomed.x), settings.cameraBounds.x);
    ASSERT_LT(std::abs(zoomed.y), settings.cameraBounds.y);
    const Pixel from = ToPixel(zoomed, player->at, width, height);
    const Pixel to = ToPixel(zoomed, neighbour->at, width, height);

    ScratchFolder home;
    const fs::path script = home.Path() / "camera.sh";
    std::ofstream(script) << kCameraX11Script;
    ScopedEnvironment environment;
    environment.Set("CORVANE_DATA_HOME", home.Path().string());
    environment.Set("CORVANE_CONFIG_HOME", (home.Path() / "config").string());
    environment.Unset("SDL_VIDEODRIVER");
    environment.Unset("WAYLAND_DISPLAY");
    if (kCameraX11Sanitized) {
        // As the window test: Mesa's and X11's libraries keep memory past their unloading.
        environment.Set("SDL_RENDER_DRIVER", "software");
        const char* options = std::getenv("ASAN_OPTIONS");
        environment.Set("ASAN_OPTIONS", std::string(options != nullptr ? options : "") + ":detect_leaks=0");
    } else {
        environment.Unset("SDL_RENDER_DRIVER");
    }
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    std::string command = "xvfb-run -a -s '-screen 0 1600x900x24' sh '" + script.string() + "' '" +
                          e2e::GameBinary().string() + "' '" + home.Path().string() + "' " + size;
    for (const int value : {pan.x, pan.y, pan.y - up, pan.y + down, wheel.x, wheel.y, from.x, from.y, to.x, to.y}) {
        command += " " + std::to_string(value);
    }
    command += std::string(" ") + kCameraX11Scenario + " 2>&1";
    const CommandRun run = RunCommand(command);
    const std::string game = CameraX11ReadWhole(home.Path() / "game.out");
    ASSERT_EQ(run.exitCode, 0) << run.output << game;
    EXPECT_NE(run.output.find("Geometry: " + size), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("game exit 0\n"), std::string::npos) << run.output << game;

    // A pixel and a half of slack in world units, at the size of each view.
    const std::string log = CameraX11ReadWhole(home.Path() / "corvane.log");
    const std::vector<CameraView> pans = LoggedViews(log, "panned");
    ASSERT_EQ(pans.size(), 2U) << run.output << log;
    const float slack = 1.5f * UnitsPerPixel(start, height);
    EXPECT_NEAR(pans[0].x, afterUp.x, slack);
    EXPECT_NEAR(pans[0].y, afterUp.y, slack) << "dragged up, the map went up with the pointer";
    EXPECT_NEAR(pans[1].x, afterDown.x, slack);
    EXPECT_NEAR(pans[1].y, afterDown.y, slack) << "dragged down, the map came down with the pointer";
    const std::vector<CameraView> zooms = LoggedViews(log, "zoomed");
    ASSERT_FALSE(zooms.empty()) << log;
    EXPECT_NEAR(zooms.back().size, zoomed.size, 0.01f) << "two notches, two steps";
    EXPECT_NEAR(zooms.back().x, zoomed.x, 2.0f * slack) << "the point under the pointer stayed";
    EXPECT_NEAR(zooms.back().y, zoomed.y, 2.0f * slack);

    // The send: the neighbour taken, or the charge still on its way there.
    const fs::path saved = home.Path() / "GameSave" / "ScenarioSave" / "MapManagerSave.corVane";
    ASSERT_TRUE(fs::exists(saved)) << "the shutdown kept the battle\n" << log;
    std::ifstream in(saved);
    const nlohmann::json map = nlohmann::json::parse(in);
    bool taken = false;
    for (const nlohmann::json& node : map.at("data").at("mapNodesSave")) {
        if (node.at("nodeId").get<int>() == neighbour->id) {
            taken = node.at("parentId").get<int>() == Constants::NODE_PLAYER_PARENT_ID;
        }
    }
    bool travelling = false;
    for (const nlohmann::json& connection : map.at("data").at("mapConnectionsSave")) {
        if (connection.at("id").get<int>() == player->connections.front()) {
            travelling = !connection.at("chargesCollection").empty();
        }
    }
    EXPECT_TRUE(taken || travelling) << "a drag from (" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y
                                     << ") sent\n"
                                     << run.output;
}

INSTANTIATE_TEST_SUITE_P(Windows, X11CameraTest, ::testing::Values(CameraX11Case{"At600High", 960, 600}),
                         [](const ::testing::TestParamInfo<CameraX11Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
