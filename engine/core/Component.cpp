/*
 * Reaches the transform and engine through object_, so neither works inside a constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"

namespace engine {

Transform& Component::GetTransform() const { return object_->GetTransform(); }

Engine& Component::GetEngine() const { return object_->GetEngine(); }

}  // namespace engine
