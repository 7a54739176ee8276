#pragma once

#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/files/SettingsReader.h"

// The camera manager's content values, from the settings asset "CameraSettings". Fields left
// out or damaged keep the manager's own defaults (a damaged one with a warning).
struct CameraSettings {
    static constexpr std::string_view kAssetName = "CameraSettings";

    int defaultCameraDistance = 40;
    int maxCameraDistance = 55;
    int minCameraDistance = 30;
    // How far the map moves for the pointer's move: 1 keeps the grabbed point under the pointer
    // at every window size and zoom; 2 would move the map twice as far.
    float cameraMoveSpeedFactor = 1.0f;
    // Wide enough not to hold the camera back on any map until content sets the real bounds.
    engine::Vector2 cameraBounds{50.0f, 50.0f};
    float cameraZoomAnimationDurationS = 0.15f;
    // Seconds of the recentring move (pans follow the pointer at once).
    float cameraMoveAnimationDurationS = 0.1f;
    // One wheel notch divides (towards the user: multiplies) the orthographic size by this.
    float cameraWheelZoomStep = 1.1f;

    // From the shipped asset; the defaults (after the assets' log line) when it is missing.
    static CameraSettings Load();
    static CameraSettings Read(engine::SettingsReader& reader);
};
