#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"

// The developer's screenshot key: F11 writes the next frame as "<fileName>_<code>.png" into the
// data folder, at screenshotScale times the window's pixels. The code is a fresh random id in
// Base64 without "/", "+" and "=", drawn outside the game's seeded random source.
class ScreenshotCapturer : public engine::Behaviour {
public:
    int screenshotScale = 1;
    std::string fileName = "screenshot";

    // Asks for the picture; false (and a log line) when there is no window to take it from.
    bool Capture();
    // A random id of 16 bytes in Base64, without "/", "+" and "=".
    static std::string NewCode();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleKeyDown(const engine::KeyPress& key);
};
