#pragma once

#include <memory>

#include "engine/sdl/SdlWindow.h"
#include "support/ScopedEnvironment.h"

namespace pixeltest {

// The GPU drivers keep memory the leak checker reports, so runs under the sanitizers draw with
// SDL's software renderer.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSoftwareOnly = true;
#else
inline constexpr bool kSoftwareOnly = false;
#endif

// An offscreen window of the given size for a pixel test: the GL offscreen driver where it
// opens, else SDL's software renderer. The caller checks IsOpen().
inline std::unique_ptr<engine::SdlWindow> OpenWindow(ScopedEnvironment& environment, int width, int height) {
    environment.Set("SDL_VIDEODRIVER", kSoftwareOnly ? "dummy" : "offscreen");
    if (kSoftwareOnly) environment.Set("SDL_RENDER_DRIVER", "software");
    engine::SdlWindow::Options options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    options.restoreFullscreen = false;
    auto window = std::make_unique<engine::SdlWindow>(options);
    if (!window->IsOpen()) {
        window.reset();
        environment.Set("SDL_VIDEODRIVER", "dummy");
        environment.Set("SDL_RENDER_DRIVER", "software");
        window = std::make_unique<engine::SdlWindow>(options);
    }
    return window;
}

}  // namespace pixeltest
