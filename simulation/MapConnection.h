#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/IIDEquatable.h"
#include "common/MementoFields.h"
#include "engine/core/Vector3.h"
#include "simulation/ChargeCollisions.h"
#include "simulation/ConnectionCharge.h"
#include "simulation/ConnectionValues.h"

class IConnectionVisualization;
class MapNode;
class NodeParent;

// A line between two nodes and the packets flying on it, oldest first. It also keeps, per
// parent owning one of its ends, the speed of that parent's packets here, and finds, along its
// own line, the packets that reach their target and the hostile packets that meet.
class MapConnection : public IIDEquatable, public ICleanable {
public:
    MapConnection() = default;
    MapConnection(int id, IConnectionVisualization* drawing, MapNode& first, MapNode& second);
    // The persisted fields, with the packets cloned.
    MapConnection(const MapConnection& source);
    MapConnection& operator=(const MapConnection&) = delete;
    ~MapConnection() override;

    int ID() const override { return id; }
    bool IDEqual(int otherId) const override { return otherId == id; }
    void CleanData() override;

    int FirstNodeId() const { return firstNodeId; }
    int SecondNodeId() const { return secondNodeId; }
    bool IsSpecialConnection() const { return isSpecialConnection; }
    const std::vector<ConnectionCharge>& ChargesCollection() const { return chargesCollection; }
    // The first packet with the id, or none (a linear scan: a line holds a few packets).
    ConnectionCharge* GetChargeByID(int chargeId);
    MapNode* FirstNodeReference() const { return firstNodeReference; }
    MapNode* SecondNodeReference() const { return secondNodeReference; }
    IConnectionVisualization* ConnectionVisualization() const { return connectionVisualization; }
    // Replaces the drawing; the old one is released.
    void SetConnectionVisualization(IConnectionVisualization* drawing);
    // Called by a drawing that goes away on its own (its scene ended): the line forgets it.
    void ForgetVisualization(const IConnectionVisualization* drawing);
    ConnectionValues& Values() { return values; }
    const ConnectionValues& Values() const { return values; }

    void SetFirstNode(MapNode& node);
    void SetSecondNode(MapNode& node);
    void SetNodes(MapNode& first, MapNode& second);
    // Restored packets count as their senders' charges; speeds are registered.
    void Initialize();
    void Refresh(NodeParent* updatedParent, NodeParent* oldParent);
    void CreateChargeBetweenNodes(MapNode& senderNode, MapNode& reciverNode, int chargeValue,
                                  bool isSendBetweenSameParent);
    void CustomUpdate(float deltaTimeS) {
        for (ConnectionCharge& charge : chargesCollection) charge.CustomUpdate(deltaTimeS);
    }
    bool HasCharges() const { return !chargesCollection.empty(); }
    // Asks the processor to start loading the packets; the battle tick walks thousands of lines.
    void PrefetchCharges() const {
        const char* begin = reinterpret_cast<const char*>(chargesCollection.data());
        const char* end = reinterpret_cast<const char*>(chargesCollection.data() + chargesCollection.size());
        for (const char* line = begin; line < end; line += 64) __builtin_prefetch(line, 1);
    }
    void OnChargeHitTargetNodeHandler(int chargeId);
    void OnChargeDestroyHandler(int chargeId);

    // Moves the packets (CustomUpdate) and appends, in the order they are to be handled, the
    // overlaps that began within the frame, however far the packets went in it: first each
    // packet that came within reach of its target node or passed it (list order), then each
    // pair of packets of different parents that came within meeting distance or passed each
    // other (by the older packet, then the younger), then the arrivals of packets that met
    // another before they reached their target. Pairs that no rule would act on (one parent,
    // equal ids) are left out, and every pair reported ends at least one packet, so no overlap
    // is reported twice.
    void MoveChargesAndFindHits(float deltaTimeS, const ChargeCollisionRules& rules, ChargeHitBuffers& buffers);
    // Hands one found overlap to its packets, which may have ended meanwhile.
    void ResolveChargeHit(const ChargeHit& hit);

    MapNode* GetNodeOppositeTo(int nodeID) const;
    MapNode* GetNodeOwnedByParent(int parentID) const;
    bool IsContainsNodeId(int nodeId) const { return firstNodeId == nodeId || secondNodeId == nodeId; }
    bool IsConnectionBetweenNodes(int firstId, int secondId) const;
    bool IsConnectBewtweenSameParent() const;
    void RemoveConnectionFromNodes();
    void SetIsSpecialConnection(bool isSpecial);
    void RefreshConnectionVisualization();
    void OnConnectedNodeMapPositionChanged(engine::Vector3 position);

    template <class Archive>
    bool Fields(Archive& a);

private:
    void FindMeetings(const ChargeCollisionRules& rules, ChargeHitBuffers& buffers);
    void PushArrival(std::size_t index, ChargeHitBuffers& buffers);
    void EndCharge(int chargeId);
    int IndexOfCharge(int chargeId) const;
    NodeParent* OwnerOf(const MapNode* node) const;
    MapNode* EndWithId(int nodeId) const;
    void UnsubscribeFromNodes();
    void RefreshLine();

    // What the battle tick reads of every line comes first, so that it shares one cache line:
    // the end ids, the packets, and the line from the first node to the second (its length,
    // start and unit direction, kept as the ends move).
    int firstNodeId = -1;
    int secondNodeId = -1;
    int id = -1;
    float lineLength = 0.0f;
    std::vector<ConnectionCharge> chargesCollection;
    engine::Vector2 lineStart;
    engine::Vector2 lineUnit;

    bool isSpecialConnection = false;
    MapNode* firstNodeReference = nullptr;
    MapNode* secondNodeReference = nullptr;
    IConnectionVisualization* connectionVisualization = nullptr;
    ConnectionValues values;
};
