#pragma once

#include <memory>

#include "ai/AIParentSettings.h"
#include "ai/ParentAIBehaviorModul.h"
#include "common/IIDEquatable.h"

class NodeParent;

namespace AISystem {

// A registered computer parent and the behaviour that plays it.
class AIParentActorData : public IIDEquatable {
public:
    AIParentActorData(NodeParent& actor, std::shared_ptr<AIParentSettings> settings);

    NodeParent& ParentActor() const { return *parentActor; }
    ParentAIBehaviorModul& BehaviorModul() { return behaviorModul; }
    const ParentAIBehaviorModul& BehaviorModul() const { return behaviorModul; }
    int ID() const override;

    // Adds the time; decides once the delay has passed.
    void TryRefreshModul(float deltaTimeS);

private:
    NodeParent* parentActor;
    ParentAIBehaviorModul behaviorModul;
};

}  // namespace AISystem
