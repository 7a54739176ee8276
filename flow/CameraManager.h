#pragma once

#include <string_view>

#include "common/SingletonScenarioSaveableManager.h"
#include "engine/core/Camera.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "flow/CameraManagerMemento.h"
#include "flow/CameraSettings.h"

// Moves and zooms the scene's main camera from the input manager's gestures: a held press on
// the map pans, a pinch or the wheel zooms. Both are animated briefly; the zoom stays within
// [min, max] distance and the camera's x and y within ±bounds. The saved state is empty: a
// loaded scenario starts with the camera where the scene puts it, at the default distance.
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

    // The camera being driven: the scene's main camera taken at activation and each scene change.
    engine::Camera* CurrentSceneCamera() const { return currentSceneCamera.Get(); }
    // The finger's position at the last pan step; (0, 0) when no pan step ran yet.
    engine::Vector2 LastMouseClickPosition() const { return lastMouseClickPosition; }
    bool IsCameraMoveEnabled() const { return isCameraMoveEnabled; }

    void SetIsCameraMove(bool isEnabled) { isCameraMoveEnabled = isEnabled; }
    // Zooms to the current size minus value, clamped; positive zooms in.
    void CameraZoomByFactor(float value);
    // Animates the size to value clamped into [min, max].
    void SetCameraZoom(float value);
    // Moves the camera to x = 0, y = 0, keeping its z.
    void SetCenterCamera();
    // Sets the size to the default distance at once.
    void SetCameraDefaultDistance();
    // Starts an additive pan by the screen vector times the move factor, then bounds the camera.
    void MoveCameraByVector(engine::Vector2 transitionVector);
    void CheckCameraInBoundsPosition();

    // The input manager's gestures.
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

private:
    // Takes the scene's main camera and sets it to the default distance; logs once without one.
    void TakeSceneCamera();

    CameraSettings settings;
    engine::Ref<engine::Camera> currentSceneCamera;
    engine::Vector2 lastMouseClickPosition{};
    bool isCameraMoveEnabled = true;
    bool hasLoggedMissingCamera = false;
};
