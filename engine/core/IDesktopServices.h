#pragma once

#include <filesystem>
#include <string>

namespace engine {

// What the desktop's window system offers the game besides drawing: the clipboard, the system's
// web browser and pictures of the screen. Installed by the backend that owns the window; a
// headless engine has none.
class IDesktopServices {
public:
    virtual ~IDesktopServices() = default;

    // False (and a log line) when the text could not be put on the clipboard.
    virtual bool SetClipboardText(const std::string& text) = 0;
    // Opens the address with the system's handler; false (and a log line) when it cannot.
    virtual bool OpenURL(const std::string& url) = 0;
    // The next drawn frame, `scale` times the window's pixels, written as a PNG to `file`.
    virtual void CaptureScreen(const std::filesystem::path& file, int scale) = 0;
};

}  // namespace engine
