/*
 * Fetches a component's transform and engine through its object_, which must be set.
 */
#include "engine/Component.h"

#include "engine/Object.h"

namespace engine {

Transform& Component::GetTransform() const { return object_->GetTransform(); }

Engine& Component::GetEngine() const { return object_->GetEngine(); }

}  // namespace engine
