#pragma once

class MapNode;
class NodeParent;

namespace AISystem {

// A weighted yes/no test of a move: Evaluate gives the weight when the situation holds.
// Conditions keep no state of their own between scorings and may be shared.
class AICondition {
public:
    explicit AICondition(int successValue) : successValue(successValue) {}
    virtual ~AICondition() = default;

    int SuccessValue() const { return successValue; }

    virtual bool CheckCondition(const MapNode* targetNode, const MapNode* ownedNode,
                                const NodeParent& actorParent) const = 0;
    virtual int Evaluate(const MapNode* targetNode, const MapNode* ownedNode, const NodeParent& actorParent) const;
    // A condition whose answer rests on a walk over the whole map may do that walk once here,
    // for all candidates of one decision, and forget it in EndScoring.
    virtual void BeginScoring(const NodeParent& actorParent) { static_cast<void>(actorParent); }
    virtual void EndScoring() {}

protected:
    int successValue;
};

}  // namespace AISystem
