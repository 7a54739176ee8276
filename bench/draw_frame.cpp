// Cost of drawing one frame in the window backend, offscreen at 1920x1080: N world discs, each
// with a label, through the main camera, and a canvas of panels with titles and progress bars
// above them. Per iteration one engine frame (its drawing dominates) ends with the frame shown.
// The offscreen driver draws with Mesa's OpenGL when it can, else SDL's software renderer.

#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/files/Folders.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"

namespace {

constexpr int kPanels = 12;

void BuildWorld(engine::Engine& engine, int discs) {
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
        rect->anchoredPosition = {160.0f + static_cast<float>(i % 6) * 320.0f, 90.0f + static_cast<float>(i / 6) * 900.0f};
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
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver == nullptr || *driver == '\0') ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::SdlWindow::Options options;
    options.width = 1920;
    options.height = 1080;
    options.vsync = false;
    options.restoreFullscreen = false;
    engine::SdlWindow window(options);
    if (!window.IsOpen()) {
        state.SkipWithError(window.Error().c_str());
        return;
    }
    state.SetLabel(window.VideoDriver() + "/" + window.RendererName());
    {
        engine::Engine engine;
        engine.SetRenderer(std::make_unique<engine::SdlRenderer>(window, engine::Folders::DataPath()));
        window.PublishSize(engine);
        BuildWorld(engine, static_cast<int>(state.range(0)));
        // Labels and pictures are made in the first frames; the steady frames are measured.
        for (int warm = 0; warm < 3; ++warm) engine.Tick();
        for (auto _ : state) engine.Tick();
    }
}

BENCHMARK(BM_DrawFrame)->Arg(0)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
