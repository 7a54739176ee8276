/*
 * Ties a parent to its behaviour and saves up the time between visits until a decision is due.
 */
#include "ai/AIParentActorData.h"

#include <utility>

#include "simulation/NodeParent.h"

namespace AISystem {

AIParentActorData::AIParentActorData(NodeParent& actor, std::shared_ptr<AIParentSettings> settings)
    : parentActor(&actor), behaviorModul(std::move(settings), actor) {}

int AIParentActorData::ID() const { return parentActor->ID(); }

// RefreshModul sets the counter back to zero, so extra time is dropped: with a delay of 1.0 s, a
// counter of 1.3 s restarts at 0, not 0.3.
void AIParentActorData::TryRefreshModul(float deltaTimeS) {
    behaviorModul.SetCurrentTimeCounterS(behaviorModul.CurrentTimeCounterS() + deltaTimeS);
    if (behaviorModul.CurrentTimeCounterS() >= behaviorModul.TimeDelayS()) behaviorModul.RefreshModul();
}

}  // namespace AISystem
