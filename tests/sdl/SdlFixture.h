#pragma once

#include <SDL.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/files/Folders.h"
#include "engine/files/Prefs.h"
#include "engine/sdl/SdlInputBackend.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace sdltest {

#if defined(__SANITIZE_ADDRESS__)
// Mesa's OpenGL drivers keep memory to the end of the process after SDL has unloaded them,
// which the leak checker reports without a way to tell it apart; sanitizer builds draw with
// SDL's software renderer, which needs no driver.
inline constexpr bool kSoftwareDrawingOnly = true;
#else
inline constexpr bool kSoftwareDrawingOnly = false;
#endif

// An engine drawing into an offscreen SDL window (the offscreen driver, or the dummy driver
// with the software renderer where that fails), with the SDL input backend and preferences of
// its own. The window outlives the engine.
class SdlFixture : public ::testing::Test {
protected:
    void OpenWindow(int width, int height, bool restoreFullscreen = false) {
        environment_.Set("SDL_VIDEODRIVER", "offscreen");
        environment_.Unset("SDL_RENDER_DRIVER");
        if (!prefs_) prefs_ = std::make_unique<engine::Prefs>(scratch_ / "prefs.json");
        engine::SdlWindow::Options options;
        options.width = width;
        options.height = height;
        options.vsync = false;
        options.restoreFullscreen = restoreFullscreen;
        engine_.reset();
        window_.reset();
        if (kSoftwareDrawingOnly) {
            environment_.Set("SDL_VIDEODRIVER", "dummy");
            environment_.Set("SDL_RENDER_DRIVER", "software");
        }
        window_ = std::make_unique<engine::SdlWindow>(options, *prefs_);
        if (!window_->IsOpen()) {
            window_.reset();
            environment_.Set("SDL_VIDEODRIVER", "dummy");
            environment_.Set("SDL_RENDER_DRIVER", "software");
            window_ = std::make_unique<engine::SdlWindow>(options, *prefs_);
        }
        ASSERT_TRUE(window_->IsOpen()) << window_->Error();
        engine_ = std::make_unique<engine::Engine>();
        auto renderer = std::make_unique<engine::SdlRenderer>(*window_, engine::Folders::DataPath());
        renderer_ = renderer.get();
        renderer_->SetCaptureEveryFrame(true);
        engine_->SetRenderer(std::move(renderer));
        auto input = std::make_unique<engine::SdlInputBackend>(*window_);
        input_ = input.get();
        engine_->SetInputBackend(std::move(input));
        window_->PublishSize(*engine_);
        // What the window reported while opening is not part of a test.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    engine::Engine& Engine() { return *engine_; }

    engine::Camera* AddCamera(const engine::Vector3& eye, float size, const engine::Color& background) {
        engine::Object* object = engine_->CreateObject("Camera");
        object->GetTransform().SetPosition(eye);
        auto* camera = object->AddComponent<engine::Camera>();
        camera->orthographicSize = size;
        camera->backgroundColor = background;
        return camera;
    }

    engine::Object* AddCanvas(int sortingOrder = 0) {
        engine::Object* object = engine_->CreateObject("Canvas");
        object->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        object->AddComponent<engine::RectTransform>();
        return object;
    }

    engine::Object* AddPanel(engine::Object* parent, const engine::Vector2& center, const engine::Vector2& size) {
        engine::Object* object = engine_->CreateObject("Panel", parent);
        auto* rect = object->AddComponent<engine::RectTransform>();
        // Anchored at the top left corner of the reference screen, so positions read as on it.
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {0.0f, 0.0f};
        rect->anchoredPosition = center;
        rect->sizeDelta = size;
        return object;
    }

    engine::Color Pixel(int x, int y) const {
        const std::optional<engine::Color> pixel = renderer_->CapturedPixel(x, y);
        EXPECT_TRUE(pixel.has_value()) << "no pixel " << x << "," << y;
        return pixel.value_or(engine::Color{-1.0f, -1.0f, -1.0f, -1.0f});
    }

    void Push(SDL_Event event) {
        if (event.type == SDL_WINDOWEVENT) event.window.windowID = SDL_GetWindowID(window_->Handle());
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    ScopedEnvironment environment_;
    ScratchFolder scratch_;
    std::unique_ptr<engine::Prefs> prefs_;
    std::unique_ptr<engine::SdlWindow> window_;
    std::unique_ptr<engine::Engine> engine_;
    engine::SdlRenderer* renderer_ = nullptr;
    engine::SdlInputBackend* input_ = nullptr;
};

// Each channel within `tolerance` (the two SDL renderers differ a little at edges).
inline ::testing::AssertionResult ColorNear(const engine::Color& actual, const engine::Color& expected,
                                            float tolerance = 0.05f) {
    const bool near = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                      std::abs(actual.b - expected.b) <= tolerance;
    if (near) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ") instead of (" << expected.r << ", " << expected.g << ", " << expected.b
                                         << ")";
}

}  // namespace sdltest
