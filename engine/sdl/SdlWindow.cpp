/*
 * Opens an SDL window with a renderer and turns SDL's window events into engine calls. Open gives
 * up at the first fatal failure with error_ filled and renderer_ still null, which is what IsOpen
 * tests. Later events update minimized_ and focused_, from which UpdatePause derives the pause,
 * while size changes refit the render scale and then reach the engine through PublishSize. Opening
 * tells the engine nothing, so the first size arrives with a PublishSize call or a size event.
 */
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/files/Prefs.h"
#include "engine/widgets/EventSystem.h"

namespace engine {

// The order of the tests matters: a chosen driver overrules the displays, and a display overrules
// the driver's name. With DISPLAY set, "offscreen" gives Retry with "x11" the first time and
// NoVisibleWindow once retried is set, so the retry cannot loop. When both displays are set, x11
// is the one named.
SdlWindow::VideoDriverVerdict SdlWindow::JudgeVideoDriver(std::string_view got, const VideoRequest& request) {
    using Kind = VideoDriverVerdict::Kind;
    // Even "dummy" is accepted here; only a window that never opened fails.
    if (request.driverChosen) return {got.empty() ? Kind::NoVisibleWindow : Kind::Use, {}};
    const bool displayAsked = request.x11Display || request.waylandDisplay;
    if (displayAsked) {
        if (got == "x11" || got == "wayland") return {Kind::Use, {}};
        if (request.retried) return {Kind::NoVisibleWindow, {}};
        return {Kind::Retry, request.x11Display ? "x11" : "wayland"};
    }
    if (got.empty() || got == "offscreen" || got == "dummy") return {Kind::NoVisibleWindow, {}};
    return {Kind::Use, {}};
}

// SDL counts starts of a subsystem, so the quit undoes just this init: video that was already
// running stays up, and its driver is the one reported.
std::string SdlWindow::ProbeVideoDriver() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};
    std::string driver;
    // Copied before the quit, which may shut down the driver the name belongs to.
    if (const char* name = SDL_GetCurrentVideoDriver()) driver = name;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return driver;
}

SdlWindow::SdlWindow(const Options& options, Prefs& prefs) : prefs_(&prefs) { Open(options); }

SdlWindow::SdlWindow(const Options& options) : SdlWindow(options, Prefs::Default()) {}

// Open may have stopped halfway, so each part is tested. The renderer goes before the window it
// draws into, and the SDL libraries go last.
SdlWindow::~SdlWindow() {
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (sdlStarted_) {
        IMG_Quit();
        TTF_Quit();
        SDL_Quit();
    }
}

void SdlWindow::Open(const Options& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = fmt::format("SDL video: {}", SDL_GetError());
        return;
    }
    // Set before the steps that can still fail, so the destructor shuts SDL down after a partial
    // opening too.
    sdlStarted_ = true;
    if (const char* driver = SDL_GetCurrentVideoDriver()) videoDriver_ = driver;
    if (TTF_Init() != 0) {
        error_ = fmt::format("SDL fonts: {}", TTF_GetError());
        return;
    }
    IMG_Init(IMG_INIT_PNG);

    // With restoreFullscreen off the window starts windowed, and the saved preference stays
    // untouched.
    fullscreen_ = options.restoreFullscreen && prefs_->GetInt(kFullscreenPref, 0) != 0;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (window_ == nullptr) {
        error_ = fmt::format("SDL window: {}", SDL_GetError());
        return;
    }
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
    if (options.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
    // Not fatal yet: error_ is filled only when the software renderer fails as well.
    if (renderer_ == nullptr) {
        Debug::LogWarning(
            fmt::format("SdlWindow: no accelerated renderer ({}); drawing with the software renderer", SDL_GetError()));
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        error_ = fmt::format("SDL renderer: {}", SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        rendererName_ = info.name;
        // Read back from the renderer, since vsync may have been asked for and not granted, and
        // the software fallback does not ask for it.
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    // Without this, fills and lines would ignore their alpha; textures carry a blend mode of their
    // own.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    UpdateRenderScale();
    Debug::Log(fmt::format("SdlWindow: {}x{} window on {}, renderer {}{}", options.width, options.height, videoDriver_,
                           rendererName_, vsync_ ? " with vsync" : ""));
}

Vector2 SdlWindow::Size() const {
    if (window_ == nullptr) return {};
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

// Maps logical window pixels to output pixels: a 1280x720 window with a 2560x1440 output gets a
// scale of 2 on both axes. If a size is unknown or zero the previous scale stays, which also
// avoids a division by zero.
void SdlWindow::UpdateRenderScale() const {
    if (renderer_ == nullptr) return;
    int windowWidth = 0;
    int windowHeight = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0 || windowWidth <= 0 ||
        windowHeight <= 0) {
        return;
    }
    SDL_RenderSetScale(renderer_, static_cast<float>(outputWidth) / static_cast<float>(windowWidth),
                       static_cast<float>(outputHeight) / static_cast<float>(windowHeight));
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (window_ == nullptr) return;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(fmt::format("SdlWindow: full screen refused: {}", SDL_GetError()));
        return;
    }
    // Reached only once SDL has accepted the change, so a refusal leaves both the flag and the
    // saved preference as they were.
    fullscreen_ = fullscreen;
    prefs_->SetInt(kFullscreenPref, fullscreen ? 1 : 0);
    prefs_->Save();
    UpdateRenderScale();
}

void SdlWindow::PublishSize(Engine& engine) const {
    engine.SetQuitOffered(true);
    const Vector2 size = Size();
    // Without a window Size() is zero, and the engine then keeps the size it had.
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    engine.SetScreenSize(size);
    for (const auto& object : engine.GetObjects().Objects()) {
        // Objects already destroyed can still be in the list.
        if (object->IsDestroyed()) continue;
        for (const auto& component : object->Components()) {
            if (auto* events = dynamic_cast<EventSystem*>(component.get())) events->screenSize = size;
        }
    }
}

// pauseRaised_ holds what the engine was last told, so it hears of changes only. Minimising that
// also takes the focus raises one pause, and restoring raises no resume until the focus is back
// too.
void SdlWindow::UpdatePause(Engine& engine) {
    const bool paused = IsPaused();
    if (paused == pauseRaised_) return;
    pauseRaised_ = paused;
    engine.RaiseApplicationPause(paused);
}

// Window events without a case of their own still return true.
bool SdlWindow::HandleWindowEvent(const SDL_Event& event, Engine& engine) {
    if (event.type == SDL_QUIT) {
        engine.RequestQuit();
        return true;
    }
    if (event.type != SDL_WINDOWEVENT) return false;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            UpdatePause(engine);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window can come back straight to maximised, so this ends the minimised state
        // as well.
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimized_ = false;
            UpdatePause(engine);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            // Buttons and fingers held when the focus went are never released to us.
            engine.GetInput().Clear();
            UpdatePause(engine);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            UpdatePause(engine);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            // The scale comes first, so that drawing already matches the size the engine is told.
            // When SDL sends both events for one resize, the second pass sets the same values
            // again.
            UpdateRenderScale();
            PublishSize(engine);
            break;
        case SDL_WINDOWEVENT_CLOSE: engine.RequestQuit(); break;
        default: break;
    }
    return true;
}

}  // namespace engine
