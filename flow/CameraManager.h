#pragma once

#include <string_view>

#include "common/SingletonScenarioSaveableManager.h"
#include "engine/core/Camera.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "flow/CameraManagerMemento.h"
#include "flow/CameraSettings.h"

// Moves and zooms the scene's main camera from the input manager's gestures: a held press on
// empty map pans, a pinch or the wheel zooms, and the map can be put back where the battle
// began. A pan follows the pointer at once, the grabbed point staying under it at every window
// size and zoom; a zoom is animated briefly about the pointer (or the pinch's centre), which
// keeps the point under it still. The zoom stays within [min, max] distance and the camera's
// x and y within ±bounds. The saved state is empty: a loaded scenario starts with the camera
// where the scene puts it, at the default distance.
//
// Whether a press pans is decided when it begins: one that begins on an interface element (a
// pop-up still closing included) or on a node never pans, nor does one during which panning
// was switched off; one that begins on empty map keeps the map under the pointer until it is
// lifted, over the panels too.
class CameraManager : public SingletonScenarioSaveableManager<CameraManager, CameraManagerMemento> {
public:
    static constexpr std::string_view kTypeName = "CameraManager";

    CameraManager() = default;

    // The content values; the constructor keeps CameraSettings' defaults.
    void ApplySettings(const CameraSettings& settings);
    const CameraSettings& Settings() const { return settings; }
    int DefaultCameraDistance() const { return settings.defaultCameraDistance; }
    int MaxCameraDistance() const { return settings.maxCameraDistance; }
    int MinCameraDistance() const { return settings.minCameraDistance; }
    float CameraMoveSpeedFactor() const { return settings.cameraMoveSpeedFactor; }
    engine::Vector2 CameraBounds() const { return settings.cameraBounds; }
    float CameraZoomAnimationDurationS() const { return settings.cameraZoomAnimationDurationS; }
    float CameraMoveAnimationDurationS() const { return settings.cameraMoveAnimationDurationS; }
    float CameraWheelZoomStep() const { return settings.cameraWheelZoomStep; }

    // The camera being driven: the scene's main camera taken at activation and each scene change.
    engine::Camera* CurrentSceneCamera() const { return currentSceneCamera.Get(); }
    // The finger's position at the last pan step; (0, 0) when no pan step ran yet.
    engine::Vector2 LastMouseClickPosition() const { return lastMouseClickPosition; }
    bool IsCameraMoveEnabled() const { return isCameraMoveEnabled; }
    // The press held now pans the map.
    bool IsPressPanning() const { return pressPans; }
    // Where the scene put the camera (x, y): where recentring takes it back.
    engine::Vector2 HomePosition() const { return homePosition; }
    // The size a zoom playing ends at, else the camera's size; 0 without a camera.
    float TargetCameraDistance() const;

    void SetIsCameraMove(bool isEnabled) { isCameraMoveEnabled = isEnabled; }
    // Zooms to the current size minus value, clamped; positive zooms in.
    void CameraZoomByFactor(float value);
    // Animates the size to value clamped into [min, max], about the middle of the screen.
    void SetCameraZoom(float value);
    // The same about a window pixel: the world point under it stays there while the size changes
    // (unless the bounds hold the camera back).
    void SetCameraZoomAt(float value, engine::Vector2 screenPoint);
    // Back where the scene put the camera, at the default distance: the whole map in sight, as
    // at the battle's start. Animated; a press held now stops panning.
    void RecentreCamera();
    // Moves the camera to x = 0, y = 0, keeping its z.
    void SetCenterCamera();
    // Sets the size to the default distance at once.
    void SetCameraDefaultDistance();
    // Pans by a vector of window pixels (the pointer's last position minus its new one): the
    // camera moves by the world distance those pixels span at its present size, times the move
    // factor, at once; then the camera is bounded. A recentring still playing stops.
    void MoveCameraByVector(engine::Vector2 transitionVector);
    void CheckCameraInBoundsPosition();

    // The input manager's gestures. The wheel's value is notches times the input's scroll
    // factor; each notch is one zoom step about the mouse pointer. A pinch changes the size in
    // proportion to the fingers' distance, about their centre.
    void OnMousePressHandler(engine::Vector2 screenPosition);
    void OnMouseScrollHandler(float value);
    void OnPinchOpenGestureHandle(float value);
    void OnPinchCloseGestureHandle(float value);
    void OnMouseLeftDrag(engine::Vector2 screenPosition);
    void OnMouseLeftDragEnd(engine::Vector2 screenPosition);
    void ResetDragPosition();

    void AttachEvents() override;
    void DetachEvents() override;
    void OnSceneSwitched(const engine::Scene& scene) override;
    // The saved state is empty: a loaded scenario keeps the camera as the scene sets it.
    void LoadManager(CameraManagerMemento& memento) override { static_cast<void>(memento); }
    void CreateNewScenario() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Takes the scene's main camera and sets it to the default distance; logs once without one.
    void TakeSceneCamera();
    // One step of a zoom: the new size, with the camera moved so that the zoom's focus keeps its
    // world point.
    void ApplyCameraSize(engine::Camera& camera, float size);
    void ZoomTo(float value, engine::Vector2 screenPoint, float durationS, bool logEnd);
    // The zoom's current target times factor.
    void ZoomByRatio(float factor, engine::Vector2 screenPoint);
    void LogCameraPlace(const char* what) const;

    CameraSettings settings;
    engine::Ref<engine::Camera> currentSceneCamera;
    engine::Vector2 lastMouseClickPosition{};
    bool hasLastMouseClickPosition = false;
    bool isCameraMoveEnabled = true;
    bool pressPans = false;
    // The press moved the camera: its end is logged.
    bool pressMoved = false;
    engine::Vector2 homePosition{};
    // The window pixel the zoom playing keeps still, and the size it ends at.
    engine::Vector2 zoomFocus{};
    float zoomTarget = 0.0f;
    bool hasLoggedMissingCamera = false;
};
