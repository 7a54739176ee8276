#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/IIDEquatable.h"
#include "common/MementoFields.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "simulation/NodeValues.h"
#include "simulation/ValuesSystem/InlineList.h"
#include "simulation/modes/NodeModeEffectBase.h"

class INodeVisualization;
class MapConnection;
class NodeParent;
class NodeProfileBase;

// A place on the map: its owner, its connections, its values and mode effect, and its drawing
// (when the game has drawings).
// It resolves arriving packets and answers the neighbourhood queries of the AI and the input.
class MapNode : public IIDEquatable, public ICleanable, public IDestroyable {
public:
    // A resolved connection with the ids of its two ends, so that finding the line between two
    // nodes reads only the node's own list.
    struct ConnectionLink {
        MapConnection* connection;
        int firstNodeId;
        int secondNodeId;
    };

    // Most nodes have a few connections: their links stay inside the node.
    using ConnectionLinkList = FernDock::Scripts::ValuesSystem::InlineList<ConnectionLink, 4>;

    // The node's connections, read as a list of pointers.
    class ConnectionsView {
    public:
        class Iterator {
        public:
            using value_type = MapConnection*;
            using difference_type = std::ptrdiff_t;
            Iterator() = default;
            explicit Iterator(const ConnectionLink* at) : at(at) {}
            MapConnection* operator*() const { return at->connection; }
            Iterator& operator++() {
                ++at;
                return *this;
            }
            Iterator operator++(int) {
                Iterator before = *this;
                ++at;
                return before;
            }
            bool operator==(const Iterator& other) const { return at == other.at; }

        private:
            const ConnectionLink* at = nullptr;
        };

        explicit ConnectionsView(const ConnectionLinkList& links) : links(&links) {}
        Iterator begin() const { return Iterator(links->begin()); }
        Iterator end() const { return Iterator(links->end()); }
        std::size_t size() const { return links->size(); }
        bool empty() const { return links->empty(); }
        MapConnection* front() const { return (*links)[0].connection; }
        MapConnection* operator[](std::size_t index) const { return (*links)[index].connection; }

    private:
        const ConnectionLinkList* links;
    };

    using TakeoverCallback = std::function<void(MapNode& node, int senderParentId, int restValue)>;

    MapNode();
    MapNode(NodeParent* newParent, int newNodeId, INodeVisualization* drawing, engine::Vector3 mapPos);
    // Position, owner and node ids and the persisted values; the list of connection ids is the
    // source's own list, shared.
    MapNode(const MapNode& source);
    MapNode& operator=(const MapNode&) = delete;
    ~MapNode() override;

    virtual std::string ToString() const;
    int ID() const override { return nodeId; }
    bool IDEqual(int otherId) const override { return otherId == nodeId; }
    void CleanData() override;
    void Destroy() override;

    const engine::Vector3& MapPostion() const { return mapPostion; }
    int ParentId() const { return parentId; }
    int NodeId() const { return nodeId; }
    const std::vector<int>& ConnectionsIds() const { return *connectionsIds; }
    NodeValues& Values() { return values; }
    const NodeValues& Values() const { return values; }
    INodeVisualization* CachedNodeVisualization() const { return cachedNodeVisualization; }
    NodeParent* CachedParentReference() const { return cachedParentReference; }
    ConnectionsView ConnectionsReference() const { return ConnectionsView(connectionsReference); }
    const ConnectionLinkList& ConnectionLinks() const { return connectionsReference; }
    NodeModeEffectBase& CurrentEffect() const { return Effect(); }

    void SetParent(NodeParent* parent);
    void RefreshConnections(NodeParent* oldParent);
    void Initialize();
    // Replaces the drawing; the old one is released.
    void SetVisualization(INodeVisualization* drawing);
    // Called by a drawing that goes away on its own (its scene ended): the node forgets it.
    void ForgetVisualization(const INodeVisualization* drawing);
    void SetNodeModeProfile(const NodeProfileBase* profile);
    // The mode of a node rebuilt from a save: its values, without clamping what the node holds
    // (the owner's perks are not applied yet), and its effect, which waits until
    // RestoreModeEffect, once the map's connections are there.
    void RestoreNodeModeProfile(const NodeProfileBase* profile);
    // Puts a waiting effect in place; does nothing for a node whose effect acts already.
    void RestoreModeEffect();
    void ChangeModeEffect(std::unique_ptr<NodeModeEffectBase> newEffect);
    void RefreshCurrentEffect();
    void RefreshNode(float deltaTimeMs);
    void CheckChargeCollide(int value, int senderParentId);
    int ExtractChargeValueToSend(float chargeFactorNormalized, bool isSendBetweenSameParent);
    void SetMapPosition(engine::Vector2 newPosition);
    void SetSelected(bool isSelected);
    void AddConnectionId(int connectionId);
    void RemoveConnectionId(int connectionId);
    void RemoveConnectionIdAt(std::size_t index);
    // Drops a deleted connection from ConnectionsReference, which holds plain pointers.
    void ForgetConnectionReference(const MapConnection& connection);
    void SetListeners(TakeoverCallback takeoverCallback);
    void OnChargeChangedHandler(int value);
    void OnShieldsChangedHandler(int value);

    std::vector<MapConnection*> GetConnectionsWithEnemy() const;
    std::vector<MapConnection*> GetConnectionsWithAlly() const;
    std::vector<MapNode*> GetNeighborsNodes() const;
    bool HasOnlyAllyOrNeutralConnections() const;
    bool HasOnlyAllyConnections() const;
    // The node at the other end of one of this node's connections.
    MapNode* OtherEnd(const MapConnection& connection) const;

    engine::Event<engine::Vector3> OnMapPositionChanged;
    engine::Event<MapNode&> OnRetake;

    // Values are read as saved, not clamped, and fail only where they mean nothing: charge or
    // shields below 0, a counter outside 0..Constants::BATTLE_TIME_MAX_MS, a coordinate past
    // MAP_POSITION_LIMIT. A mode without a profile is left to the profile lookup, which keeps
    // the node as it is.
    template <class Archive>
    bool Fields(Archive& a);

private:
    static NodeModeEffectBase& InertEffect();
    NodeModeEffectBase& Effect() const { return currentEffect ? *currentEffect : InertEffect(); }
    // Points the values' change notices at the drawing, or at nothing when there is none.
    void ListenToValues();

    // What a send and an arrival read first sits together at the front: the ids, the owner and
    // the links, then the values, whose own front holds what they hold and count.
    engine::Vector3 mapPostion;
    int parentId = -1;
    int nodeId = -1;
    NodeParent* cachedParentReference = nullptr;
    ConnectionLinkList connectionsReference;
    std::shared_ptr<std::vector<int>> connectionsIds;
    NodeValues values;

    TakeoverCallback OnTakeoverHandler;
    INodeVisualization* cachedNodeVisualization = nullptr;
    // None until the node gets a mode: it acts as the base effect, which does nothing.
    std::unique_ptr<NodeModeEffectBase> currentEffect;
    // The effect replaced last, kept alive because the replacement may happen inside one of its
    // own calls (a second chance or a suicide switching the node to NORMAL).
    std::unique_ptr<NodeModeEffectBase> retiredEffect;
    // Counts effect changes, so a change made inside an effect's Apply is not overwritten.
    unsigned effectChanges = 0;
    // The current effect came with a rebuilt node and has not acted yet.
    bool effectWaiting = false;
    // Initialize has run: the values' notices follow the drawing from then on.
    bool valuesInitialized = false;
};
