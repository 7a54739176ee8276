#pragma once

#include <limits>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/IIDEquatable.h"
#include "common/MementoFields.h"
#include "engine/core/Vector3.h"
#include "simulation/ChargeCollisions.h"
#include "simulation/ChargeLanes.h"
#include "simulation/ConnectionCharge.h"
#include "simulation/ConnectionValues.h"

class IConnectionVisualization;
class MapNode;
class NodeParent;

// A line between two nodes and the packets flying on it. The packets sit in two lanes, one per
// direction, each ordered along the line with the packet nearest its target first, so arrivals
// and meetings are found at the fronts of the lanes. It also keeps, per parent owning one of its
// ends, the speed of that parent's packets here.
class MapConnection : public IIDEquatable, public ICleanable {
public:
    // Lane 0 flies from the first node to the second, lane 1 back.
    static constexpr int kLanes = 2;

    MapConnection() = default;
    MapConnection(int id, IConnectionVisualization* drawing, MapNode& first, MapNode& second);
    // The persisted fields, with the packets as they would be saved.
    MapConnection(const MapConnection& source);
    MapConnection& operator=(const MapConnection&) = delete;
    ~MapConnection() override;

    int ID() const override { return id; }
    bool IDEqual(int otherId) const override { return otherId == id; }
    void CleanData() override;

    int FirstNodeId() const { return firstNodeId; }
    int SecondNodeId() const { return secondNodeId; }
    bool IsSpecialConnection() const { return isSpecialConnection; }
    // The packets with all their fields, in the order they were sent (or read); the list is
    // made afresh at each call, and stays until the next.
    const std::vector<ConnectionCharge>& ChargesCollection() const;
    std::size_t ChargeCount() const;
    // One packet with all its fields, by its place in the lanes (lane 0 first); for drawings.
    ConnectionCharge ChargeAt(std::size_t index) const;
    // One lane's packets, front first; empty for a line that is not on a map.
    ChargeLanes::Span Lane(int lane) const;
    // The map keeps the line's packets in its own array, at this place.
    void AttachLanes(ChargeLanes& store, std::uint32_t line);
    void SetLanePlace(std::uint32_t line) { laneLine = line; }
    std::uint32_t LanePlace() const { return laneLine; }
    // The map lets go of its array: the packets are gone with it.
    void DetachLanes();
    // The saved packets give way to the lanes once the line first moves.
    void DropRestoredCharges();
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
    // The new packet's id comes from the map's id stream when there is a map.
    void CreateChargeBetweenNodes(MapNode& senderNode, MapNode& reciverNode, int chargeValue,
                                  bool isSendBetweenSameParent);
    bool HasCharges() const;

    // Moves the packets of one line along it and settles, within the line, what the frame
    // brought: a hostile packet that comes within meeting distance of another (in its own lane,
    // by catching up, or in the other lane, by coming towards it) cancels against it, front
    // packets first; then each front packet within reach of its target leaves its lane. Both
    // leave their hit in the buffers (the meetings' ended packets first, then the arrivals,
    // lane 0 first), for the map to settle with the nodes and sides once every line has moved.
    static void MoveChargesAndFindHits(ChargeLanes& store, ChargeLanes::Line& line, float deltaTimeS,
                                       const ChargeCollisionRules& rules, ChargeHitBuffers& buffers);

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
    // Meets two hostile packets; the survivor keeps the difference. Returns which of them
    // are left (bit 0 the first, bit 1 the second).
    static int Meet(LaneCharge& first, LaneCharge& second, ChargeHitBuffers& buffers);
    static void SettleLane(ChargeLanes& store, ChargeLanes::Line& line, int lane, float reach,
                           ChargeHitBuffers& buffers);
    static void SettleFronts(ChargeLanes& store, ChargeLanes::Line& line, float reach, ChargeHitBuffers& buffers);
    ChargeLanes& OwnLanes();
    // Values().GetSpeed(parentId), from the copy kept here when it still holds.
    float SpeedFor(int parentId);
    ConnectionCharge ToCharge(int lane, const LaneCharge& charge) const;
    bool HasChargeId(int chargeId) const;
    NodeParent* OwnerOf(const MapNode* node) const;
    void UnsubscribeFromNodes();
    void RefreshLine();

    // The packets' lanes: the map's array, or the line's own when it is not on a map.
    ChargeLanes* laneStore = nullptr;
    std::uint32_t laneLine = 0;
    std::unique_ptr<ChargeLanes> ownLanes;
    float lineLength = 0.0f;
    // Packets read from a save keep their saved fields until the line first moves, so a save
    // read and written again is the same.
    bool keepsRestoredCharges = false;
    std::uint32_t nextSequence = 0;
    int firstNodeId = -1;
    int secondNodeId = -1;
    int id = -1;
    // The speeds of the last two sides that sent here, while the speed table has not changed.
    std::uint32_t speedsSeenAt = ~std::uint32_t{0};
    int speedParent[2] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
    float speedOf[2] = {0.0f, 0.0f};
    engine::Vector2 lineStart;
    engine::Vector2 lineUnit;

    bool isSpecialConnection = false;
    MapNode* firstNodeReference = nullptr;
    MapNode* secondNodeReference = nullptr;
    IConnectionVisualization* connectionVisualization = nullptr;
    ConnectionValues values;
    std::vector<ConnectionCharge> restoredCharges;
    mutable std::vector<ConnectionCharge> listedCharges;
};
