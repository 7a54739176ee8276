#pragma once

namespace engine {

// The game window's own settings, for the options screen. A backend with a window installs
// one on the engine; a headless engine has none, and the game offers no such options.
class IWindowControl {
public:
    virtual ~IWindowControl() = default;

    virtual bool IsFullscreen() const = 0;
    // Full screen at the desktop's resolution, or back to a window; the backend keeps the choice.
    virtual void SetFullscreen(bool fullscreen) = 0;
};

}  // namespace engine
