// Cost of drawing frames in the window backend, offscreen at 1920x1080, on three scenes:
// - a synthetic one: N world discs, each with a label, through the main camera, and a canvas of
//   panels with titles and progress bars above them;
// - the biggest official scenario (Scenario12: 40 nodes, 90 connections) in the middle of its
//   battle (30 to 60 s in, the AI playing every side, at a moment with packets in flight), with
//   the game scene's camera, star field and HUD, then again a quarter of a second after a volley
//   along every connection; the battle is held still and each iteration draws that one frame;
// - a steady battle of 1 000 nodes with the battle drawings, the camera zoomed out to show it all
//   (a node is then about 12 pixels across, under the look's limit: plain discs);
//   each iteration is one engine frame (the sends, the battle's step, then the drawing), so what
//   it takes beyond draw_ms is the battle's logic.
// The synthetic scene's iterations are engine frames too. The counters split the drawing into
// the world pass, the interface (canvas) pass and showing the frame, each handed to the driver
// before its clock stops, and count the labels rasterised, the commands of the frame's draw list
// and the SDL draw calls per frame.
// The battle scenes are measured with the renderer's batching on and off ("batched").
// The offscreen driver draws with Mesa's OpenGL when it can, else SDL's software renderer
// (SDL_RENDER_DRIVER=software asks for it); a GPU driver may finish a pass's work in the present.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "ai/AIManager.h"
#include "common/ManagersContentSetup.h"
#include "engine/core/Camera.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/files/Folders.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "flow/GameManager.h"
#include "gameroot/GameScenes.h"
#include "scenarios/ScenariosContentSettings.h"
#include "scenarios/ScenariosManager.h"
#include "simulation/MapManager.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SteadyBattle.h"
#include "ui/battle/BattleLookSettings.h"

namespace {

constexpr int kPanels = 12;
constexpr int kFramesPerSecond = 60;
// The biggest official map, and how far into its battle the frames are measured.
constexpr const char* kBiggestScenario = "Scenario12";
constexpr int kBattleSeconds = 30;
constexpr int kBattleSecondsAtMost = 60;
constexpr int kPacketsWanted = 20;
constexpr int kGridNodes = 1000;
constexpr int kGridPackets = 4500;

// One window for the whole run; the engines drawing into it come and go with the benchmarks.
std::unique_ptr<engine::SdlWindow>& WindowSlot() {
    static std::unique_ptr<engine::SdlWindow> window;
    return window;
}

engine::SdlWindow* SharedWindow(benchmark::State& state) {
    std::unique_ptr<engine::SdlWindow>& window = WindowSlot();
    if (!window) {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (driver == nullptr || *driver == '\0') ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::SdlWindow::Options options;
        options.width = 1920;
        options.height = 1080;
        options.vsync = false;
        options.restoreFullscreen = false;
        window = std::make_unique<engine::SdlWindow>(options);
        if (window->IsOpen()) {
            std::printf("Drawing with %s/%s at %.0fx%.0f\n", window->VideoDriver().c_str(),
                        window->RendererName().c_str(), static_cast<double>(window->Size().x),
                        static_cast<double>(window->Size().y));
            std::fflush(stdout);
        }
    }
    if (!window->IsOpen()) {
        state.SkipWithError(window->Error().c_str());
        return nullptr;
    }
    state.SetLabel(window->VideoDriver() + "/" + window->RendererName());
    return window.get();
}

engine::SdlRenderer* AttachRenderer(engine::Engine& engine, engine::SdlWindow& window, bool batched = true) {
    auto owned = std::make_unique<engine::SdlRenderer>(window, engine::Folders::DataPath());
    engine::SdlRenderer* renderer = owned.get();
    renderer->SetPassTiming(true);
    renderer->SetBatching(batched);
    engine.SetRenderer(std::move(owned));
    window.PublishSize(engine);
    return renderer;
}

// The pass times of the measured frames, reported per frame in milliseconds.
class PassTotals {
public:
    explicit PassTotals(engine::SdlRenderer& renderer) : rastersBefore_(renderer.Texts().RasterCount()) {}
    void Add(engine::SdlRenderer& renderer) {
        rasters_ = renderer.Texts().RasterCount() - rastersBefore_;
        const engine::SdlRenderer::PassTimes& times = renderer.LastPassTimes();
        worldCalls_ += renderer.LastDrawCalls().world;
        canvasCalls_ += renderer.LastDrawCalls().canvas;
        commands_ += static_cast<long>(renderer.LastDrawList().Size());
        world_ += times.worldSeconds;
        canvas_ += times.canvasSeconds;
        present_ += times.presentSeconds;
    }
    void Report(benchmark::State& state) const {
        const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["world_ms"] = world_ * 1e3 / frames;
        state.counters["hud_ms"] = canvas_ * 1e3 / frames;
        state.counters["present_ms"] = present_ * 1e3 / frames;
        state.counters["draw_ms"] = (world_ + canvas_ + present_) * 1e3 / frames;
        // Labels rasterised per frame: none once the texts stand still.
        state.counters["labels_made"] = static_cast<double>(rasters_) / frames;
        state.counters["world_calls"] = static_cast<double>(worldCalls_) / frames;
        state.counters["hud_calls"] = static_cast<double>(canvasCalls_) / frames;
        // Commands of the frame's draw list, both passes.
        state.counters["list_commands"] = static_cast<double>(commands_) / frames;
    }

private:
    int rastersBefore_ = 0;
    int rasters_ = 0;
    long worldCalls_ = 0;
    long canvasCalls_ = 0;
    long commands_ = 0;
    double world_ = 0.0;
    double canvas_ = 0.0;
    double present_ = 0.0;
};

int PacketsInFlight(const MapManager& map) {
    int packets = 0;
    for (const auto& connection : map.MapConnectionsCollection()) {
        packets += static_cast<int>(connection->ChargesCollection().size());
    }
    return packets;
}

void CountMap(benchmark::State& state, const MapManager& map) {
    const int packets = PacketsInFlight(map);
    state.counters["nodes"] = static_cast<double>(map.MapNodesCollection().Size());
    state.counters["connections"] = static_cast<double>(map.MapConnectionsCollection().Size());
    state.counters["packets"] = packets;
}

void BuildSyntheticWorld(engine::Engine& engine, int discs) {
    engine::Object* eye = engine.CreateObject("Camera");
    eye->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    eye->AddComponent<engine::Camera>()->orthographicSize = 10.0f;
    for (int i = 0; i < discs; ++i) {
        engine::Object* node = engine.CreateObject("Node");
        const float x = static_cast<float>(i % 20) - 9.5f;
        const float y = static_cast<float>(i / 20 % 20) * 0.9f - 8.5f;
        node->GetTransform().SetPosition({x * 1.6f, y, 0.0f});
        node->GetTransform().SetLocalScale({0.7f, 0.7f, 1.0f});
        auto* body = node->AddComponent<engine::Image>();
        body->SetSprite("disc");
        body->SetColor({0.2f + 0.6f * static_cast<float>(i % 3) / 2.0f, 0.5f, 0.9f, 1.0f});
        engine::Object* caption = engine.CreateObject("Caption", node);
        auto* label = caption->AddComponent<engine::Text>();
        label->SetText(std::to_string(10 + i % 90));
        label->SetFontSize(40.0f);
    }
    engine::Object* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    for (int i = 0; i < kPanels; ++i) {
        engine::Object* panel = engine.CreateObject("Panel", canvas);
        auto* rect = panel->AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
        rect->anchoredPosition = {160.0f + static_cast<float>(i % 6) * 320.0f,
                                  90.0f + static_cast<float>(i / 6) * 900.0f};
        rect->sizeDelta = {300.0f, 160.0f};
        panel->AddComponent<engine::Image>()->SetColor({0.1f, 0.12f, 0.2f, 0.85f});
        engine::Object* title = engine.CreateObject("Title", panel);
        title->AddComponent<engine::RectTransform>()->Stretch();
        title->AddComponent<engine::Text>()->SetText("Węzeł " + std::to_string(i + 1));
        engine::Object* bar = engine.CreateObject("Bar", panel);
        auto* barRect = bar->AddComponent<engine::RectTransform>();
        barRect->anchoredPosition = {0.0f, 60.0f};
        barRect->sizeDelta = {260.0f, 16.0f};
        auto* fill = bar->AddComponent<engine::Image>();
        fill->SetType(engine::Image::Type::Filled);
        fill->SetFillAmount(0.1f * static_cast<float>(i % 10));
        fill->SetColor({0.3f, 0.9f, 0.4f, 1.0f});
    }
}

void BM_DrawFrame(benchmark::State& state) {
    engine::SdlWindow* window = SharedWindow(state);
    if (window == nullptr) return;
    engine::Engine engine;
    engine::SdlRenderer* renderer = AttachRenderer(engine, *window);
    BuildSyntheticWorld(engine, static_cast<int>(state.range(0)));
    // Labels and pictures are made in the first frames; the steady frames are measured.
    for (int warm = 0; warm < 3; ++warm) engine.Tick();
    PassTotals passes(*renderer);
    for (auto _ : state) {
        engine.Tick();
        passes.Add(*renderer);
    }
    passes.Report(state);
}

// The shipped game on folders of its own, started straight into the scenario, the player's
// side played by the AI as the others are.
class ScenarioRun {
public:
    ScenarioRun() {
        environment_.Set("CORVANE_DATA_HOME", (folder_ / "data").string());
        environment_.Set("CORVANE_CONFIG_HOME", (folder_ / "config").string());
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
        GameScenes::SetStartScenario(kBiggestScenario);
        engine_ = std::make_unique<engine::Engine>();
        GameScenes::Register(*engine_);
    }
    ~ScenarioRun() {
        engine_.reset();
        GameScenes::SetStartScenario({});
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
    }
    ScenarioRun(const ScenarioRun&) = delete;
    ScenarioRun& operator=(const ScenarioRun&) = delete;

    // Into the battle, kBattleSeconds of it, then on (up to kBattleSecondsAtMost) until at least
    // kPacketsWanted packets fly or the most seen go by again; an error when the game does not get there.
    std::string Start(const engine::SdlWindow& window) {
        // The interface is laid out for the window's size from the start.
        window.PublishSize(*engine_);
        engine_->GetScenes().LoadScene(GameScenes::kStartupSceneIndex);
        AIManager* ai = AIManager::Instance();
        if (ai == nullptr) return "the game has no AI manager";
        ai->SetPlayerControlledByAI(true);
        const auto inBattle = [] {
            const GameManager* game = GameManager::Instance();
            const ScenariosManager* scenarios = ScenariosManager::Instance();
            return game != nullptr && game->ActualSetScene() == SceneLabel::GAME && scenarios != nullptr &&
                   scenarios->IsBattleRunning() && scenarios->CurrentScenarioDirectoryName() == kBiggestScenario;
        };
        int frame = 0;
        for (; frame < kFramesPerSecond * 60 && !inBattle(); ++frame) engine_->Tick();
        if (!inBattle()) return std::string("the battle of ") + kBiggestScenario + " did not start";
        for (int i = 0; i < kFramesPerSecond * kBattleSeconds; ++i) engine_->Tick();
        const MapManager* map = MapManager::Instance();
        if (map == nullptr) return "the game has no map manager";
        int most = 0;
        for (int i = kFramesPerSecond * kBattleSeconds; i < kFramesPerSecond * kBattleSecondsAtMost; ++i) {
            most = std::max(most, PacketsInFlight(*map));
            engine_->Tick();
        }
        mostPackets_ = most;
        for (int i = 0; i < kFramesPerSecond * 30 && PacketsInFlight(*map) < std::min(most, kPacketsWanted); ++i) {
            engine_->Tick();
        }
        if (!inBattle()) return std::string("the battle of ") + kBiggestScenario + " ended too soon";
        return {};
    }

    engine::Engine& Engine() { return *engine_; }
    int MostPackets() const { return mostPackets_; }

private:
    int mostPackets_ = 0;
    ScratchFolder folder_;
    ScopedEnvironment environment_;
    std::unique_ptr<engine::Engine> engine_;
};

void BM_ScenarioFrame(benchmark::State& state) {
    engine::SdlWindow* window = SharedWindow(state);
    if (window == nullptr) return;
    ScenarioRun run;
    // The battle is advanced without drawing, which would only slow the set-up.
    if (const std::string error = run.Start(*window); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    MapManager& map = *MapManager::Instance();
    if (state.range(1) != 0) {
        // A volley along every connection, both ways, a moment before the frame: a busy battle.
        for (const auto& connection : map.MapConnectionsCollection()) {
            map.SendChargeBetweenNodes(*connection->FirstNodeReference(), *connection->SecondNodeReference(), 0.3f);
            map.SendChargeBetweenNodes(*connection->SecondNodeReference(), *connection->FirstNodeReference(), 0.3f);
        }
        for (int frame = 0; frame < kFramesPerSecond / 4; ++frame) run.Engine().Tick();
    }
    engine::SdlRenderer* renderer = AttachRenderer(run.Engine(), *window, state.range(0) != 0);
    for (int warm = 0; warm < 3; ++warm) run.Engine().Tick();
    // The moment is drawn again and again, the battle held still, so each iteration is that frame.
    PassTotals passes(*renderer);
    for (auto _ : state) {
        renderer->Draw(run.Engine());
        passes.Add(*renderer);
    }
    passes.Report(state);
    CountMap(state, map);
    state.counters["most_packets_seen"] = run.MostPackets();
    state.counters["world_items"] = static_cast<double>(renderer->WorldItemCount());
}

void BM_GridFrame(benchmark::State& state) {
    engine::SdlWindow* window = SharedWindow(state);
    if (window == nullptr) return;
    auto steady = std::make_unique<SteadyBattle>(kGridNodes, kGridPackets, BattleFixture::Drawings::BATTLE);
    engine::Engine& engine = steady->battle.engine;
    // The camera at the middle of the grid, zoomed out until the whole of it shows, with a margin.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(kGridNodes))));
    const int rows = (kGridNodes + columns - 1) / columns;
    const float width = static_cast<float>(columns - 1) * SteadyBattle::kSpacing;
    const float height = static_cast<float>(rows - 1) * SteadyBattle::kSpacing;
    const float aspect = window->Size().x / window->Size().y;
    engine::Object* eye = engine.CreateObject("Main Camera");
    eye->GetTransform().SetPosition({width * 0.5f, height * 0.5f, -10.0f});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographicSize = std::max(height, width / aspect) * 0.5f + 3.0f;
    engine::SdlRenderer* renderer = AttachRenderer(engine, *window, state.range(0) != 0);
    for (int warm = 0; warm < 3; ++warm) steady->Frame();
    PassTotals passes(*renderer);
    for (auto _ : state) {
        steady->Frame();
        passes.Add(*renderer);
    }
    passes.Report(state);
    CountMap(state, *steady->battle.map);
    state.counters["world_items"] = static_cast<double>(renderer->WorldItemCount());
    // A node's width on screen: under the look's limit the nodes and packets are plain discs.
    const BattleLookSettings& look = BattleLookSettings::Instance();
    state.counters["node_pixels"] = 2.0f * look.nodeRadius * camera->PixelsPerUnit(window->Size());
    state.counters["plain_below_pixels"] = look.plainNodeBelowPixels;
}

BENCHMARK(BM_DrawFrame)->Arg(0)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
// volley 0: the battle as the AI plays it; 1: with a volley on every connection.
BENCHMARK(BM_ScenarioFrame)
    ->ArgNames({"batched", "volley"})
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFrame)->ArgName("batched")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The AI's notes would bury the results.
    engine::Debug::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window goes before the program's static objects do.
    WindowSlot().reset();
    return 0;
}
