/*
 * One camera has two separate motions: its position, set directly by pans and bounds checks or
 * animated by a recentring, and its orthographic size, animated by zooms. Gesture handlers turn
 * input into MoveCameraByVector or ZoomByRatio, and each animated zoom passes through ZoomTo,
 * whose tween calls ApplyCameraSize step by step. Size tweens are keyed by the camera and position
 * tweens by its transform, so either can be killed without stopping the other. Press state is
 * decided in OnMousePressHandler, used by OnMouseLeftDrag and cleared in OnMouseLeftDragEnd. A
 * press or drag also writes zoomFocus, which a zoom already playing reads at its next step.
 */
#include "flow/CameraManager.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/input/Input.h"
#include "engine/routines/TweenManager.h"
#include "flow/InputManager.h"
#include "flow/SelectingManager.h"

void CameraManager::ApplySettings(const CameraSettings& values) { settings = values; }

// Each subscription is mirrored in DetachEvents; a handler added here has to be added there too,
// or the input manager would go on calling this object after it is detached.
void CameraManager::AttachEvents() {
    InputManager* input = InputManager::Instance();
    if (input == nullptr) {
        engine::Debug::LogWarning("CameraManager: there is no InputManager; the camera does not follow gestures");
        return;
    }
    input->OnMouseLeftClick.Subscribe<&CameraManager::OnMousePressHandler>(this);
    input->OnMouseScrollChanged.Subscribe<&CameraManager::OnMouseScrollHandler>(this);
    input->OnMouseLeftHold.Subscribe<&CameraManager::OnMouseLeftDrag>(this);
    input->OnMouseLeftUp.Subscribe<&CameraManager::OnMouseLeftDragEnd>(this);
    input->OnPinchOpenGesture.Subscribe<&CameraManager::OnPinchOpenGestureHandle>(this);
    input->OnPinchCloseGesture.Subscribe<&CameraManager::OnPinchCloseGestureHandle>(this);
    // Only the grabbed point is dropped, not pressPans: the finger left on the screen keeps
    // panning, without a jump as wide as the gap between the two fingers.
    input->OnOneOfFingersUp.Subscribe<&CameraManager::ResetDragPosition>(this);
}

void CameraManager::DetachEvents() {
    InputManager* input = InputManager::Instance();
    if (input == nullptr) return;
    input->OnMouseLeftClick.Unsubscribe<&CameraManager::OnMousePressHandler>(this);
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

void CameraManager::OnDisable() {
    // The animations call back into this manager.
    if (engine::Camera* camera = currentSceneCamera.Get()) {
        engine::TweenManager& tweens = GetEngine().GetTweens();
        tweens.Kill(camera);
        tweens.Kill(&camera->GetTransform());
    }
    // A press still held now must not go on panning once the manager is enabled again.
    pressPans = false;
    SingletonScenarioSaveableManager::OnDisable();
}

void CameraManager::OnSceneSwitched(const engine::Scene& scene) {
    static_cast<void>(scene);
    TakeSceneCamera();
}

// The start is the world origin, which need not be homePosition; a later RecentreCamera still goes
// to homePosition.
void CameraManager::CreateNewScenario() { SetCenterCamera(); }

void CameraManager::TakeSceneCamera() {
    currentSceneCamera = engine::Camera::Main();
    // A press held across the change would otherwise pan the new camera from a point grabbed in
    // the old scene.
    pressPans = false;
    ResetDragPosition();
    if (currentSceneCamera.Get() == nullptr) {
        if (!hasLoggedMissingCamera) engine::Debug::Log("CameraManager: the scene has no main camera to drive");
        hasLoggedMissingCamera = true;
        return;
    }
    // Home is wherever the camera stands at this moment, so it has to be read before anything here
    // moves the camera.
    homePosition = engine::Vector2::FromVector3(currentSceneCamera->GetTransform().Position());
    SetCameraDefaultDistance();
}

void CameraManager::SetCameraDefaultDistance() {
    if (engine::Camera* camera = currentSceneCamera.Get()) {
        // A zoom left playing would overwrite the default size at its next step.
        GetEngine().GetTweens().Kill(camera);
        camera->orthographicSize = static_cast<float>(settings.defaultCameraDistance);
    }
}

// zoomTarget only counts while a tween runs on the camera; otherwise the size itself is the truth.
// With a zoom from 40 to 36.36 still playing, a second notch of 1.1 starts from 36.36 and ends at
// 33.06, however far the animation has got.
float CameraManager::TargetCameraDistance() const {
    const engine::Camera* camera = currentSceneCamera.Get();
    if (camera == nullptr) return 0.0f;
    return GetEngine().GetTweens().IsTweening(camera) ? zoomTarget : camera->orthographicSize;
}

// The value is an amount of size, not a multiplier: from a target of 40, a value of 5 asks for 35.
void CameraManager::CameraZoomByFactor(float value) {
    if (currentSceneCamera.Get() == nullptr) return;
    SetCameraZoom(TargetCameraDistance() - value);
}

void CameraManager::SetCameraZoom(float value) { SetCameraZoomAt(value, GetEngine().ScreenSize() * 0.5f); }

void CameraManager::SetCameraZoomAt(float value, engine::Vector2 screenPoint) {
    ZoomTo(value, screenPoint, settings.cameraZoomAnimationDurationS, true);
}

void CameraManager::ZoomTo(float value, engine::Vector2 screenPoint, float durationS, bool logEnd) {
    engine::Camera* camera = currentSceneCamera.Get();
    // NaN compares false with both limits, so std::clamp would hand it on as the camera's size.
    if (camera == nullptr || !std::isfinite(value)) return;
    // std::clamp needs min not above max. CameraSettings::Read ensures that for loaded values;
    // ApplySettings takes its argument unchecked.
    const float target = std::clamp(value, static_cast<float>(settings.minCameraDistance),
                                    static_cast<float>(settings.maxCameraDistance));
    engine::TweenManager& tweens = GetEngine().GetTweens();
    // A new zoom replaces one still playing, so the last request sets where it ends; requests
    // made meanwhile start from that end, so quick notches add up.
    tweens.Kill(camera);
    zoomFocus = screenPoint;
    zoomTarget = target;
    // Unscaled: the camera answers at every game speed, paused too.
    engine::Tween zoom =
        tweens
            .To<float>(
                camera, [camera]() { return camera->orthographicSize; },
                [this, camera](float size) { ApplyCameraSize(*camera, size); }, target, durationS, &camera->GetObject())
            .SetUnscaledTime(true);
    if (logEnd) zoom.OnComplete([this] { LogCameraPlace("zoomed"); });
}

// The focus pixel is converted to a world point before and after the size changes, and the camera
// moves by the difference. If the pixel showed x = 10 before and shows x = 8 after, the camera
// shifts by +2 and the pixel shows 10 again. The bounds are applied at each step, so near the edge
// the point may slide.
void CameraManager::ApplyCameraSize(engine::Camera& camera, float size) {
    const engine::Vector2 screen = GetEngine().ScreenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        camera.orthographicSize = size;
        return;
    }
    const engine::Vector3 before = camera.ScreenToWorldPoint(zoomFocus, screen);
    camera.orthographicSize = size;
    const engine::Vector3 after = camera.ScreenToWorldPoint(zoomFocus, screen);
    engine::Transform& transform = camera.GetTransform();
    const engine::Vector3 position = transform.Position();
    transform.SetPosition({position.x + before.x - after.x, position.y + before.y - after.y, position.z});
    CheckCameraInBoundsPosition();
}

// A factor below 1 shrinks the size and so zooms in. It multiplies the zoom's target, not the size
// on screen, which lets steps made during an animation compound; ZoomTo clamps the product.
void CameraManager::ZoomByRatio(float factor, engine::Vector2 screenPoint) {
    if (currentSceneCamera.Get() == nullptr || !std::isfinite(factor) || factor <= 0.0f) return;
    SetCameraZoomAt(TargetCameraDistance() * factor, screenPoint);
}

void CameraManager::SetCenterCamera() {
    engine::Camera* camera = currentSceneCamera.Get();
    if (camera == nullptr) return;
    engine::Transform& transform = camera->GetTransform();
    const engine::Vector3 position = transform.Position();
    transform.SetPosition({0.0f, 0.0f, position.z});
}

void CameraManager::RecentreCamera() {
    engine::Camera* camera = currentSceneCamera.Get();
    if (camera == nullptr) return;
    // The map comes back under a held press instead of being pulled away again.
    pressPans = false;
    ResetDragPosition();
    // Size and place arrive together.
    const float durationS = settings.cameraMoveAnimationDurationS;
    // The middle of the screen shows the same world point at every size, so the zoom's steps add
    // no shift of their own to the move started below. Its end is not logged, as the move's end
    // logs both place and size.
    ZoomTo(static_cast<float>(settings.defaultCameraDistance), GetEngine().ScreenSize() * 0.5f, durationS, false);
    engine::Transform& transform = camera->GetTransform();
    engine::TweenManager& tweens = GetEngine().GetTweens();
    tweens.Kill(&transform);
    const engine::Vector3 position = transform.Position();
    tweens.MoveTo(transform, {homePosition.x, homePosition.y, position.z}, durationS)
        .SetUnscaledTime(true)
        .OnComplete([this] { LogCameraPlace("recentred"); });
}

void CameraManager::MoveCameraByVector(engine::Vector2 transitionVector) {
    engine::Camera* camera = currentSceneCamera.Get();
    if (camera == nullptr) return;
    const engine::Vector2 screen = GetEngine().ScreenSize();
    if (screen.x > 0.0f && screen.y > 0.0f) {
        // The camera's own conversion: its size, the window's height and y pointing down there.
        const engine::Vector3 from = camera->ScreenToWorldPoint({0.0f, 0.0f}, screen);
        // Subtracting the two converted points cancels the camera's own position and leaves the
        // world distance the pixels span. If 10 pixels span 0.5 units, a vector of 10 moves the
        // camera by 0.5 at factor 1 and by 1 at factor 2.
        const engine::Vector3 to = camera->ScreenToWorldPoint(transitionVector, screen);
        const float factor = settings.cameraMoveSpeedFactor;
        engine::Transform& transform = camera->GetTransform();
        GetEngine().GetTweens().Kill(&transform);
        const engine::Vector3 position = transform.Position();
        transform.SetPosition(
            {position.x + (to.x - from.x) * factor, position.y + (to.y - from.y) * factor, position.z});
    }
    CheckCameraInBoundsPosition();
}

// The limits lie symmetrically about the world origin, not about homePosition, and hold the
// camera's centre, so the view itself can reach past them. With bounds of 50, x = 53 becomes 50
// and x = -61 becomes -50; the two axes are corrected independently.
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
    if (corrected) transform.SetPosition(position);
}

void CameraManager::OnMousePressHandler(engine::Vector2 screenPosition) {
    ResetDragPosition();
    pressMoved = false;
    engine::Camera* camera = currentSceneCamera.Get();
    pressPans = isCameraMoveEnabled && camera != nullptr;
    if (!pressPans) return;
    // Without a SelectingManager nothing can claim the press, so it pans.
    if (SelectingManager* selecting = SelectingManager::Instance()) {
        // A press the interface took (a pop-up still closing, too) or one on a node is not a pan,
        // wherever the pointer goes next.
        pressPans = !selecting->IsPointerOverUI(screenPosition) &&
                    selecting->TryGetSelectableObjectAtPosition(screenPosition) == nullptr;
    }
    if (!pressPans) return;
    // The hand takes the map from a recentring on its way.
    GetEngine().GetTweens().Kill(&camera->GetTransform());
    // The point grabbed is the one under the press: a move that arrives with the press, before
    // the first held report, still counts.
    lastMouseClickPosition = screenPosition;
    hasLastMouseClickPosition = true;
    // A zoom still playing now turns about the grabbed point, so its remaining steps do not slide
    // the map from under the pointer.
    zoomFocus = screenPosition;
}

void CameraManager::OnMouseScrollHandler(float value) {
    if (value == 0.0f || !std::isfinite(value)) return;
    const float notches = value / InputManager::SCROLL_FACTOR;
    // The negative exponent makes positive notches zoom in: with a step of 1.1, one notch takes 40
    // to 36.36 and minus two notches take it to 48.4.
    ZoomByRatio(std::pow(settings.cameraWheelZoomStep, -notches), GetEngine().GetInput().MousePosition());
}

// The value is used directly as the size factor: 0.8 takes 40 to 32. NaN gets past the sign check
// but is stopped in ZoomByRatio.
void CameraManager::OnPinchOpenGestureHandle(float value) {
    const InputManager* input = InputManager::Instance();
    if (value <= 0.0f) return;
    ZoomByRatio(value, input != nullptr ? input->LastPinchCentre() : GetEngine().ScreenSize() * 0.5f);
}

// A closing pinch arrives as a negative value whose inverse is the factor: -0.8 gives 1.25, taking
// 40 to 50. The sign check also keeps zero out of the division.
void CameraManager::OnPinchCloseGestureHandle(float value) {
    const InputManager* input = InputManager::Instance();
    if (value >= 0.0f) return;
    ZoomByRatio(-1.0f / value, input != nullptr ? input->LastPinchCentre() : GetEngine().ScreenSize() * 0.5f);
}

void CameraManager::OnMouseLeftDrag(engine::Vector2 screenPosition) {
    if (!pressPans) return;
    if (!isCameraMoveEnabled) {
        // Switched off during the press (a drag from a node took it): it pans no more.
        pressPans = false;
        ResetDragPosition();
        return;
    }
    // After a second finger was lifted the first report only records where the finger is.
    if (hasLastMouseClickPosition) {
        // Old minus new, so the camera moves against the pointer and the map appears to follow it:
        // a pointer going from x = 100 to 110 gives -10.
        const engine::Vector2 move = lastMouseClickPosition - screenPosition;
        if (move.x != 0.0f || move.y != 0.0f) {
            MoveCameraByVector(move);
            pressMoved = true;
        }
    }
    lastMouseClickPosition = screenPosition;
    hasLastMouseClickPosition = true;
    // A zoom playing during the pan keeps the grabbed point under the pointer as well.
    zoomFocus = screenPosition;
}

// The release position adds no last step; the pan ends where the last held report left it.
void CameraManager::OnMouseLeftDragEnd(engine::Vector2 screenPosition) {
    static_cast<void>(screenPosition);
    // pressMoved is tested instead of pressPans, so a press that panned and then lost its pan to a
    // recentring or a switch-off is still logged, while a plain click is not.
    if (pressMoved) LogCameraPlace("panned");
    pressPans = false;
    pressMoved = false;
    ResetDragPosition();
}

// The flag is what marks the point as missing, since (0, 0) is also a real pixel.
void CameraManager::ResetDragPosition() {
    lastMouseClickPosition = {};
    hasLastMouseClickPosition = false;
}

void CameraManager::LogCameraPlace(const char* what) const {
    const engine::Camera* camera = currentSceneCamera.Get();
    if (camera == nullptr) return;
    const engine::Vector3 position = camera->GetTransform().Position();
    engine::Debug::Log(fmt::format("Camera {0} to ({1:.3f}, {2:.3f}), size {3:.3f}", what, position.x, position.y,
                                   camera->orthographicSize));
}
