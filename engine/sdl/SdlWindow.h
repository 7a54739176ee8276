#pragma once

#include <string>
#include <string_view>

#include "engine/core/IWindowControl.h"
#include "engine/core/Vector2.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class Engine;
class Prefs;

// The game's window and its SDL renderer. Making one starts SDL's video, fonts and images;
// the last window to go shuts them down. Sizes are logical window pixels, which is also what
// the renderer draws in (a high-density display's extra pixels are scaled to them), so mouse
// positions, the engine's screen size and drawing share one space.
class SdlWindow : public IWindowControl {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        std::string title = "Corvane";
        bool vsync = true;
        // Restore the full-screen state kept in the preferences.
        bool restoreFullscreen = true;
    };

    // The preference that keeps the full-screen state (1 or 0).
    static constexpr const char* kFullscreenPref = "WINDOW_FULLSCREEN";

    // What to do with the video driver a window opened on. SDL falls back on its offscreen
    // driver, which shows nothing, when the display it was given fails, so the driver a
    // window actually got is judged, not a probe made before it.
    struct VideoDriverVerdict {
        enum class Kind { Use, Retry, NoVisibleWindow };
        Kind kind = Kind::Use;
        // The driver to ask for by name on a retry ("x11" or "wayland").
        std::string retryDriver;
    };
    struct VideoRequest {
        // SDL_VIDEODRIVER names a driver: whatever it gives is what was asked for.
        bool driverChosen = false;
        // DISPLAY and WAYLAND_DISPLAY are set.
        bool x11Display = false;
        bool waylandDisplay = false;
        // This is the window of the retry.
        bool retried = false;
    };
    // `got` is the window's driver, empty when no window opened. A display that was asked for
    // must be shown through x11 or wayland: another driver is retried once with the display's
    // own driver named. Without a display any driver that shows something will do.
    static VideoDriverVerdict JudgeVideoDriver(std::string_view got, const VideoRequest& request);
    // The video driver SDL would open a window with ("x11", "offscreen", ...), or empty when
    // video does not start; SDL is left as it was. Without a display it tells, without opening
    // a window, that none would be seen.
    static std::string ProbeVideoDriver();

    SdlWindow(const Options& options, Prefs& prefs);
    explicit SdlWindow(const Options& options);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False when SDL, the window or every renderer failed; Error() says why.
    bool IsOpen() const { return renderer_ != nullptr; }
    const std::string& Error() const { return error_; }

    SDL_Window* Handle() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    // The SDL name of the renderer in use ("opengl", "software", ...).
    const std::string& RendererName() const { return rendererName_; }
    bool HasVSync() const { return vsync_; }
    // SDL's video driver ("x11", "wayland", "offscreen", "dummy", ...).
    const std::string& VideoDriver() const { return videoDriver_; }

    Vector2 Size() const;
    bool IsFullscreen() const override { return fullscreen_; }
    // Full screen at the desktop's resolution, or back to a window; kept in the preferences.
    void SetFullscreen(bool fullscreen) override;
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }

    // Tells the engine and every EventSystem the window's size, and the engine that the game
    // runs in a desktop window, which the player may close from the game's own menu.
    void PublishSize(Engine& engine) const;
    // Window notices: minimise, restore, focus, resize and close. True when the event was one.
    bool HandleWindowEvent(const SDL_Event& event, Engine& engine);
    bool IsPaused() const { return minimized_ || !focused_; }

private:
    void Open(const Options& options);
    void UpdateRenderScale() const;
    void UpdatePause(Engine& engine);

    Prefs* prefs_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string error_;
    std::string rendererName_;
    std::string videoDriver_;
    bool vsync_ = false;
    bool fullscreen_ = false;
    bool minimized_ = false;
    bool focused_ = true;
    bool pauseRaised_ = false;
    bool sdlStarted_ = false;
};

}  // namespace engine
