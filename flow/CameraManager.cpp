/*
 * Drives the scene's main camera from input gestures. Scroll and pinch values become a new
 * orthographic size, played as a tween that replaces the one before; drags become additive pan
 * tweens on the camera's transform. The camera is taken again on activation and on each scene
 * switch, and methods that move or zoom it do nothing while there is none. Drag state is one
 * stored screen position, with (0, 0) meaning that no drag is under way.
 */
#include "flow/CameraManager.h"

#include <algorithm>
#include <functional>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/routines/TweenManager.h"
#include "flow/InputManager.h"
#include "flow/SelectingManager.h"

// Copies the values without touching the camera; its size changes when a later zoom or reset reads
// them.
void CameraManager::ApplySettings(const CameraSettings& values) { settings = values; }

void CameraManager::AttachEvents() {
    InputManager* input = InputManager::Instance();
    if (input == nullptr) {
        engine::Debug::LogWarning("CameraManager: there is no InputManager; the camera does not follow gestures");
        return;
    }
    input->OnMouseScrollChanged.Subscribe<&CameraManager::OnMouseScrollHandler>(this);
    input->OnMouseLeftHold.Subscribe<&CameraManager::OnMouseLeftDrag>(this);
    input->OnMouseLeftUp.Subscribe<&CameraManager::OnMouseLeftDragEnd>(this);
    input->OnPinchOpenGesture.Subscribe<&CameraManager::OnPinchOpenGestureHandle>(this);
    input->OnPinchCloseGesture.Subscribe<&CameraManager::OnPinchCloseGestureHandle>(this);
    // Lifting one finger of several ends the current drag reference. Otherwise the next pan step
    // would be measured from a position that may belong to another finger, and the camera would
    // jump.
    input->OnOneOfFingersUp.Subscribe<&CameraManager::ResetDragPosition>(this);
}

// Mirrors AttachEvents; a handler added there needs its counterpart here.
void CameraManager::DetachEvents() {
    InputManager* input = InputManager::Instance();
    if (input == nullptr) return;
    input->OnMouseScrollChanged.Unsubscribe<&CameraManager::OnMouseScrollHandler>(this);
    input->OnMouseLeftHold.Unsubscribe<&CameraManager::OnMouseLeftDrag>(this);
    input->OnMouseLeftUp.Unsubscribe<&CameraManager::OnMouseLeftDragEnd>(this);
    input->OnPinchOpenGesture.Unsubscribe<&CameraManager::OnPinchOpenGestureHandle>(this);
    input->OnPinchCloseGesture.Unsubscribe<&CameraManager::OnPinchCloseGestureHandle>(this);
    input->OnOneOfFingersUp.Unsubscribe<&CameraManager::ResetDragPosition>(this);
}

void CameraManager::OnEnable() {
    SingletonScenarioSaveableManager::OnEnable();
    TakeSceneCamera();
}

void CameraManager::OnSceneSwitched(const engine::Scene& scene) {
    // The scene argument is not needed, as the camera is found through Camera::Main.
    static_cast<void>(scene);
    TakeSceneCamera();
}

// Recentres only; the zoom is left as it is.
void CameraManager::CreateNewScenario() { SetCenterCamera(); }

void CameraManager::TakeSceneCamera() {
    currentSceneCamera = engine::Camera::Main();
    if (currentSceneCamera.Get() == nullptr) {
        if (!hasLoggedMissingCamera) engine::Debug::Log("CameraManager: the scene has no main camera to drive");
        // Never cleared, so the message appears once in this object's life, even if later scenes
        // lack a camera too.
        hasLoggedMissingCamera = true;
        return;
    }
    SetCameraDefaultDistance();
}

void CameraManager::SetCameraDefaultDistance() {
    if (engine::Camera* camera = currentSceneCamera.Get()) {
        // A zoom still playing would overwrite the size set on the next line.
        GetEngine().GetTweens().Kill(camera);
        camera->orthographicSize = static_cast<float>(settings.defaultCameraDistance);
    }
}

void CameraManager::CameraZoomByFactor(float value) {
    engine::Camera* camera = currentSceneCamera.Get();
    if (camera == nullptr) return;
    // Counts from the size shown now, not from the target of a running zoom. From 10, a value of 2
    // aims at 8; a second 2 arriving when the size is 9 aims at 7.
    SetCameraZoom(camera->orthographicSize - value);
}

void CameraManager::SetCameraZoom(float value) {
    engine::Camera* camera = currentSceneCamera.Get();
    if (camera == nullptr) return;
    // std::clamp requires the minimum not to exceed the maximum, so the settings must keep that
    // order.
    const float target = std::clamp(value, static_cast<float>(settings.minCameraDistance),
                                    static_cast<float>(settings.maxCameraDistance));
    engine::TweenManager& tweens = GetEngine().GetTweens();
    // A new zoom replaces one still playing, so the last request sets where it ends.
    tweens.Kill(camera);
    // Both lambdas hold the bare camera pointer, so this tween must not outlive the camera.
    tweens.To<float>(
        camera, [camera]() { return camera->orthographicSize; }, [camera](float size) { camera->orthographicSize = size; },
        target, settings.cameraZoomAnimationDurationS, &camera->GetObject());
}

void CameraManager::SetCenterCamera() {
    engine::Camera* camera = currentSceneCamera.Get();
    if (camera == nullptr) return;
    engine::Transform& transform = camera->GetTransform();
    const engine::Vector3 position = transform.Position();
    // z is kept because it sets the camera's depth in front of the scene, not its place on the
    // map.
    transform.SetPosition({0.0f, 0.0f, position.z});
}

void CameraManager::MoveCameraByVector(engine::Vector2 transitionVector) {
    engine::Camera* camera = currentSceneCamera.Get();
    if (camera == nullptr) return;
    const engine::Vector2 step = transitionVector * settings.cameraMoveSpeedFactor;
    // Additive: moves started while earlier ones play add up.
    GetEngine().GetTweens().MoveBy(camera->GetTransform(), {step.x, step.y, 0.0f},
                                   settings.cameraMoveAnimationDurationS);
    CheckCameraInBoundsPosition();
}

// Limits each axis on its own: with bounds (10, 5), a camera at (12, -7) goes to (10, -5). The
// bounds are half-extents around the origin and must not be negative.
void CameraManager::CheckCameraInBoundsPosition() {
    engine::Camera* camera = currentSceneCamera.Get();
    if (camera == nullptr) return;
    engine::Transform& transform = camera->GetTransform();
    const engine::Vector2 bounds = settings.cameraBounds;
    engine::Vector3 position = transform.Position();
    bool corrected = false;
    if (position.x > bounds.x) {
        position.x = bounds.x;
        corrected = true;
    } else if (position.x < -bounds.x) {
        position.x = -bounds.x;
        corrected = true;
    }
    if (position.y > bounds.y) {
        position.y = bounds.y;
        corrected = true;
    } else if (position.y < -bounds.y) {
        position.y = -bounds.y;
        corrected = true;
    }
    // Writes the position only after a correction, leaving a camera within bounds untouched.
    if (corrected) transform.SetPosition(position);
}

void CameraManager::OnMouseScrollHandler(float value) {
    // A zero would still replace the running zoom with one aimed at the present size, stopping it
    // halfway.
    if (value == 0.0f) return;
    CameraZoomByFactor(value);
}

void CameraManager::OnPinchOpenGestureHandle(float value) { CameraZoomByFactor(value); }

// Shares the call used for opening, so the sign of the value decides the direction: positive zooms
// in, negative zooms out.
void CameraManager::OnPinchCloseGestureHandle(float value) { CameraZoomByFactor(value); }

void CameraManager::OnMouseLeftDrag(engine::Vector2 screenPosition) {
    if (!isCameraMoveEnabled) return;
    if (const SelectingManager* selecting = SelectingManager::Instance()) {
        // Returns before the position is stored, so a press that starts on the UI sets no starting
        // point for a pan.
        if (selecting->IsPointerOverUI(screenPosition)) return;
    }
    // The first report of a drag only records where it is.
    if (lastMouseClickPosition.x != 0.0f || lastMouseClickPosition.y != 0.0f) {
        // Last minus current, so the map follows the finger: a drag from x = 400 to 430 gives -30
        // and moves the camera left. With a move factor of 0.01 that is a step of -0.3.
        MoveCameraByVector(lastMouseClickPosition - screenPosition);
    }
    lastMouseClickPosition = screenPosition;
}

void CameraManager::OnMouseLeftDragEnd(engine::Vector2 screenPosition) {
    static_cast<void>(screenPosition);
    ResetDragPosition();
}

// Returns to the (0, 0) mark, so the next drag report records a starting point without moving the
// camera.
void CameraManager::ResetDragPosition() { lastMouseClickPosition = {}; }
