/*
 * Builds the camera's settings from the settings asset, field by field, with each number given a
 * permitted range. Load opens the asset and hands it to Read, which then checks the one rule that
 * spans two fields, the order of the distance limits.
 */
#include "flow/CameraSettings.h"

#include <optional>

#include "engine/files/SettingsAssets.h"

namespace {

constexpr int kCameraDistanceLimit = 10000;
constexpr float kCameraFactorLimit = 10.0f;
// A step of 1 would make the wheel do nothing; 4 jumps across any sensible range in one notch.
constexpr float kCameraWheelStepMin = 1.001f;
constexpr float kCameraWheelStepMax = 4.0f;
constexpr float kCameraSecondsLimit = 10.0f;

}  // namespace

CameraSettings CameraSettings::Load() {
    std::optional<engine::SettingsReader> reader = engine::SettingsAssets::Default().Reader(kAssetName);
    return reader ? Read(*reader) : CameraSettings();
}

CameraSettings CameraSettings::Read(engine::SettingsReader& reader) {
    // Starts out with the defaults, so each Get below passes the field's own default as its
    // fallback.
    CameraSettings settings;
    settings.defaultCameraDistance =
        reader.Get("defaultCameraDistance", settings.defaultCameraDistance, 1, kCameraDistanceLimit);
    settings.maxCameraDistance = reader.Get("maxCameraDistance", settings.maxCameraDistance, 1, kCameraDistanceLimit);
    settings.minCameraDistance = reader.Get("minCameraDistance", settings.minCameraDistance, 1, kCameraDistanceLimit);
    settings.cameraMoveSpeedFactor =
        reader.Get("cameraMoveSpeedFactor", settings.cameraMoveSpeedFactor, 0.0f, kCameraFactorLimit);
    engine::SettingsReader bounds = reader.Object("cameraBounds");
    // The lower limit of 0 keeps -bounds from rising above +bounds when the camera manager checks
    // a position.
    settings.cameraBounds.x = bounds.Get("x", settings.cameraBounds.x, 0.0f, 1.0e6f);
    settings.cameraBounds.y = bounds.Get("y", settings.cameraBounds.y, 0.0f, 1.0e6f);
    bounds.ReportUnknownFields();
    settings.cameraZoomAnimationDurationS =
        reader.Get("cameraZoomAnimationDurationS", settings.cameraZoomAnimationDurationS, 0.0f, kCameraSecondsLimit);
    settings.cameraMoveAnimationDurationS =
        reader.Get("cameraMoveAnimationDurationS", settings.cameraMoveAnimationDurationS, 0.0f, kCameraSecondsLimit);
    settings.cameraWheelZoomStep =
        reader.Get("cameraWheelZoomStep", settings.cameraWheelZoomStep, kCameraWheelStepMin, kCameraWheelStepMax);
    // Each limit can be in range alone and still contradict the other. Both are replaced, since
    // keeping one could leave them crossed: min 60 with max 45 becomes 30 and 55. The manager's
    // clamp relies on this order.
    if (settings.minCameraDistance > settings.maxCameraDistance) {
        engine::SettingsReader::Warn(reader.Source(),
                                     "minCameraDistance is above maxCameraDistance; using the defaults");
        const CameraSettings defaults;
        settings.minCameraDistance = defaults.minCameraDistance;
        settings.maxCameraDistance = defaults.maxCameraDistance;
    }
    reader.ReportUnknownFields();
    return settings;
}
