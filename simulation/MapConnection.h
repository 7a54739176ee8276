#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "common/IIDEquatable.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "simulation/ConnectionCharge.h"
#include "simulation/ConnectionValues.h"
#include "simulation/IdIndexedList.h"

class ConnectionChargeVisualization;
class MapConnectionVisualization;
class MapNode;
class NodeParent;
class ParentSettings;

// A line between two nodes and the packets flying on it, oldest first. It also keeps, per
// parent owning one of its ends, the speed of that parent's packets here.
class MapConnection : public IIDEquatable, public ICleanable {
public:
    MapConnection() = default;
    MapConnection(int id, MapConnectionVisualization* drawing, MapNode& first, MapNode& second);
    // The persisted fields, with the packets cloned.
    MapConnection(const MapConnection& source);
    MapConnection& operator=(const MapConnection&) = delete;
    ~MapConnection() override = default;

    int ID() const override { return id; }
    bool IDEqual(int otherId) const override { return otherId == id; }
    void CleanData() override;

    int FirstNodeId() const { return firstNodeId; }
    int SecondNodeId() const { return secondNodeId; }
    bool IsSpecialConnection() const { return isSpecialConnection; }
    const IdIndexedList<ConnectionCharge>& ChargesCollection() const { return chargesCollection; }
    MapNode* FirstNodeReference() const { return firstNodeReference; }
    MapNode* SecondNodeReference() const { return secondNodeReference; }
    MapConnectionVisualization* ConnectionVisualization() const { return connectionVisualization.Get(); }
    void SetConnectionVisualization(MapConnectionVisualization* drawing);
    ConnectionValues& Values() { return values; }
    const ConnectionValues& Values() const { return values; }

    void SetFirstNode(MapNode& node);
    void SetSecondNode(MapNode& node);
    void SetNodes(MapNode& first, MapNode& second);
    // Restored packets get drawings and count as their senders' charges; speeds are registered.
    void Initialize();
    void Refresh(NodeParent* updatedParent, NodeParent* oldParent);
    void CreateChargeBetweenNodes(MapNode& senderNode, MapNode& reciverNode, int chargeValue,
                                  bool isSendBetweenSameParent);
    void CustomUpdate(float deltaTimeS);
    void OnChargeHitTargetNodeHandler(int chargeId);
    void OnChargeDestroyHandler(int chargeId);

    MapNode* GetNodeOppositeTo(int nodeID) const;
    MapNode* GetNodeOwnedByParent(int parentID) const;
    bool IsContainsNodeId(int nodeId) const { return firstNodeId == nodeId || secondNodeId == nodeId; }
    bool IsConnectionBetweenNodes(int firstId, int secondId) const;
    bool IsConnectBewtweenSameParent() const;
    void RemoveConnectionFromNodes();
    void SetIsSpecialConnection(bool isSpecial);
    ConnectionChargeVisualization* GetConnectionChargeVisualization(const ParentSettings& settings);
    void RefreshConnectionVisualization();
    void OnConnectedNodeMapPositionChanged(engine::Vector3 position);

    nlohmann::json ToJson() const;
    static std::unique_ptr<MapConnection> FromJson(SaveLoadSystem::MementoReader& data);

private:
    void InstallCallbacks(ConnectionCharge& charge);
    void EndCharge(int chargeId);
    NodeParent* OwnerOf(const MapNode* node) const;

    int firstNodeId = -1;
    int secondNodeId = -1;
    int id = -1;
    bool isSpecialConnection = false;
    IdIndexedList<ConnectionCharge> chargesCollection;

    MapNode* firstNodeReference = nullptr;
    MapNode* secondNodeReference = nullptr;
    engine::Ref<MapConnectionVisualization> connectionVisualization;
    ConnectionValues values;
};
