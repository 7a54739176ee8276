/*
 * Passes enable changes to the object registry and routines to the scheduler.
 */
#include "engine/core/Behaviour.h"

#include <utility>

#include "engine/core/Engine.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    // Setting the same value again must not notify the registry.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GetObject().Registry().OnBehaviourEnabledChanged(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine, Segment segment) {
    return GetEngine().GetScheduler().Start(std::move(routine), segment, &GetObject());
}

}  // namespace engine
