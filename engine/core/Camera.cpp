#include "engine/core/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

Camera* Camera::Main() {
    Engine* engine = Engine::Current();
    if (engine == nullptr) return nullptr;
    // Walked in place rather than through FindObjectsOfType: the game asks every frame, and the
    // list that builds would be an allocation each time.
    for (const Object* object : engine->GetObjects().Objects()) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        for (const auto& component : object->Components()) {
            auto* camera = dynamic_cast<Camera*>(component.get());
            if (camera != nullptr && camera->isMain && camera->IsActiveAndEnabled()) return camera;
        }
    }
    return nullptr;
}

float Camera::PixelsPerUnit(const Vector2& screenSize) const {
    // A size of zero or less would divide by zero; it shows the world a unit high at most.
    const float size = std::max(orthographicSize, 1e-3f);
    const float byHeight = screenSize.y / (2.0f * size);
    if (narrowestAspect <= 0.0f) return byHeight;
    return std::min(byHeight, screenSize.x / (2.0f * size * narrowestAspect));
}

Vector3 Camera::ScreenToWorldPoint(const Vector2& screenPoint, const Vector2& screenSize) const {
    const float ppu = PixelsPerUnit(screenSize);
    const Vector3 eye = GetObject().GetTransform().Position();
    return {eye.x + (screenPoint.x - screenSize.x * 0.5f) / ppu, eye.y - (screenPoint.y - screenSize.y * 0.5f) / ppu,
            0.0f};
}

Vector2 Camera::WorldToScreenPoint(const Vector3& worldPoint, const Vector2& screenSize) const {
    const float ppu = PixelsPerUnit(screenSize);
    const Vector3 eye = GetObject().GetTransform().Position();
    return {screenSize.x * 0.5f + (worldPoint.x - eye.x) * ppu, screenSize.y * 0.5f - (worldPoint.y - eye.y) * ppu};
}

Vector3 Camera::ScreenToWorldPoint(const Vector2& screenPoint) const {
    return ScreenToWorldPoint(screenPoint, GetObject().GetEngine().ScreenSize());
}

Vector2 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    return WorldToScreenPoint(worldPoint, GetObject().GetEngine().ScreenSize());
}

}  // namespace engine
