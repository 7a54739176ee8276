/*
 * Keeps one node's state: owner, connections, values, mode effect and drawing. Connections are
 * held twice, as ids that are saved and as pointers that Initialize resolves through the live
 * MapManager, so the neighbour queries find nothing before it has run. Arriving packets enter
 * through CheckChargeCollide, which adds, subtracts or passes a takeover to the installed handler.
 * Changes of the values reach the drawing through listeners, and the drawing may be absent at any
 * time. A mode switched in play acts at once, while one restored from a save waits for
 * RestoreModeEffect.
 */
#include "simulation/MapNode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "common/Constants.h"
#include "engine/core/Debug.h"
#include "simulation/INodeVisualization.h"
#include "simulation/MapConnection.h"
#include "simulation/MapManager.h"
#include "simulation/NodeParent.h"
#include "simulation/ParentsManager.h"
#include "simulation/modes/NodeProfileBase.h"

// The id list exists from construction on, because the other methods dereference it without a
// check.
MapNode::MapNode() : connectionsIds(std::make_shared<std::vector<int>>()) {}

NodeModeEffectBase& MapNode::InertEffect() {
    // What a node without an effect of its own does: nothing. The base effect keeps no state
    // that its calls change, so one serves every such node.
    static NodeModeEffectBase inert;
    return inert;
}

// The drawing is stored before SetParent so that it receives the owner's settings. No connection
// is refreshed here, as the pointer list is still empty.
MapNode::MapNode(NodeParent* newParent, int newNodeId, INodeVisualization* drawing, engine::Vector3 mapPos)
    : MapNode() {
    nodeId = newNodeId;
    cachedNodeVisualization = drawing;
    mapPostion = mapPos;
    SetParent(newParent);
}

// Resolved connection pointers, drawing, takeover handler and mode effect are not taken over, so
// the copy acts with the inert effect until it gets a mode. Adding or removing a connection id
// through either node changes both.
MapNode::MapNode(const MapNode& source)
    : IIDEquatable(source),
      ICleanable(source),
      IDestroyable(source),
      mapPostion(source.mapPostion),
      parentId(source.parentId),
      nodeId(source.nodeId),
      connectionsIds(source.connectionsIds),
      values(source.values) {}

std::string MapNode::ToString() const { return fmt::format("Parent ID: {0} \n {1}", parentId, values.ToString()); }

// Releases the drawing, then takes the node off its owner's list; with no live ParentsManager only
// the drawing is released.
void MapNode::CleanData() {
    Destroy();
    if (ParentsManager* parents = ParentsManager::Instance()) parents->DeleteNodeFromParentByID(parentId, *this);
}

MapNode::~MapNode() { Destroy(); }

// The pointer is cleared before Release, so a call back into this node finds no drawing, and a
// second Destroy, such as the destructor's after CleanData, does nothing.
void MapNode::Destroy() {
    if (INodeVisualization* drawing = cachedNodeVisualization) {
        cachedNodeVisualization = nullptr;
        ListenToValues();
        drawing->Release(*this);
    }
}

void MapNode::ListenToValues() {
    if (!valuesInitialized) return;
    // Only a drawing shows the values: without one, a change notifies nobody and costs nothing.
    if (cachedNodeVisualization == nullptr) {
        values.SetListeners(nullptr, nullptr);
        return;
    }
    // The callbacks capture this node and look up the drawing when they run, not when they are
    // installed.
    values.SetListeners([this](int value) { OnChargeChangedHandler(value); },
                        [this](int value) { OnShieldsChangedHandler(value); });
}

void MapNode::SetParent(NodeParent* parent) {
    NodeParent* oldParent = cachedParentReference;
    cachedParentReference = parent;
    // A node without an owner gets the default id, and its drawing keeps the look it had.
    parentId = parent != nullptr ? parent->ID() : Constants::DEFAULT_ID;
    if (INodeVisualization* drawing = cachedNodeVisualization; drawing != nullptr && parent != nullptr) {
        drawing->RefreshVisualization(parent->Settings());
    }
    // Comes last, so the connections see the new owner already in place and receive the old one
    // beside it.
    RefreshConnections(oldParent);
}

void MapNode::RefreshConnections(NodeParent* oldParent) {
    for (MapConnection* connection : ConnectionsReference()) {
        if (connection != nullptr) connection->Refresh(cachedParentReference, oldParent);
    }
}

// Meant to run once per node, when the map already holds the connections: links are appended, so a
// second run would list each of them twice.
void MapNode::Initialize() {
    valuesInitialized = true;
    ListenToValues();
    // Listeners report only later changes, so the present values are pushed to the drawing by
    // hand.
    OnChargeChangedHandler(values.ChargeValue());
    OnShieldsChangedHandler(values.CurrentShields());
    MapManager* map = MapManager::Instance();
    if (map == nullptr) return;
    connectionsReference.Reserve(connectionsReference.size() + connectionsIds->size());
    // The loader keeps only ids of connections that are there; a missing one is never a null.
    for (int id : *connectionsIds) {
        if (MapConnection* connection = map->GetConnectionByID(id)) {
            connectionsReference.push_back({connection, connection->FirstNodeId(), connection->SecondNodeId()});
        }
    }
}

void MapNode::SetVisualization(INodeVisualization* drawing) {
    if (INodeVisualization* current = cachedNodeVisualization; current != nullptr && current != drawing) {
        cachedNodeVisualization = nullptr;
        current->Release(*this);
    }
    // Compared after the release above: replacing one drawing with another counts as a change,
    // passing the same one again does not.
    const bool changed = (cachedNodeVisualization == nullptr) != (drawing == nullptr);
    cachedNodeVisualization = drawing;
    if (changed) ListenToValues();
}

void MapNode::ForgetVisualization(const INodeVisualization* drawing) {
    // A late call from a drawing that was already replaced must not remove its successor.
    if (cachedNodeVisualization != drawing) return;
    cachedNodeVisualization = nullptr;
    ListenToValues();
}

void MapNode::SetNodeModeProfile(const NodeProfileBase* profile) {
    if (profile == nullptr) {
        engine::Debug::LogWarning(CommonExtensions::SetColor(
            fmt::format("Node {0}: no profile for the requested mode; the mode is unchanged", nodeId),
            engine::Color::Yellow()));
        return;
    }
    // The values switch before the effect, so the effect's Apply works on a node already in the
    // new mode.
    values.SetNodeMode(profile->ModeType(), profile->GetValues());
    if (INodeVisualization* drawing = cachedNodeVisualization) {
        drawing->SetModeVisualization(profile->GetVisualization());
    }
    ChangeModeEffect(profile->GetModeEffect());
}

void MapNode::RestoreNodeModeProfile(const NodeProfileBase* profile) {
    if (profile == nullptr) {
        engine::Debug::LogWarning(CommonExtensions::SetColor(
            fmt::format("Node {0}: no profile for the requested mode; the mode is unchanged", nodeId),
            engine::Color::Yellow()));
        return;
    }
    values.SetProfileModeType(profile->ModeType());
    values.SetCurrentModeValues(profile->GetValues());
    if (INodeVisualization* drawing = cachedNodeVisualization) {
        drawing->SetModeVisualization(profile->GetVisualization());
    }
    std::unique_ptr<NodeModeEffectBase> effect = profile->GetModeEffect();
    if (!effect) effect = std::make_unique<NodeModeEffectBase>();
    // An effect still waiting from an earlier restore never acted, so there is nothing to revert.
    if (!effectWaiting) Effect().Revert(*this);
    ++effectChanges;
    retiredEffect = std::move(currentEffect);
    currentEffect = std::move(effect);
    effectWaiting = true;
}

void MapNode::RestoreModeEffect() {
    if (!effectWaiting) return;
    // Cleared before Restore runs, so that a mode change made inside it reverts this effect as one
    // that has acted.
    effectWaiting = false;
    Effect().Restore(*this);
}

void MapNode::ChangeModeEffect(std::unique_ptr<NodeModeEffectBase> newEffect) {
    if (!newEffect) newEffect = std::make_unique<NodeModeEffectBase>();
    // An effect that never acted has nothing to take back.
    if (!effectWaiting) Effect().Revert(*this);
    effectWaiting = false;
    // Example: with the counter at 4 this change takes 5. If Apply switches the mode again, the
    // nested call takes 6 and installs its effect; back here 5 differs from 6, and the outer
    // effect is dropped.
    const unsigned change = ++effectChanges;
    // The new effect is not installed yet: during this call CurrentEffect still answers with the
    // old one.
    newEffect->Apply(*this);
    // An Apply that switched the node's mode itself (a suicide going off) has installed the
    // effect of that mode already; that one stays.
    if (change != effectChanges) return;
    retiredEffect = std::move(currentEffect);
    currentEffect = std::move(newEffect);
}

void MapNode::RefreshCurrentEffect() {
    // A waiting effect acts first when the map is loaded.
    if (!effectWaiting) Effect().Refresh(*this);
}

void MapNode::RefreshNode(float deltaTimeMs) {
    values.RefreshChargeValue(deltaTimeMs);
    values.RefreshShieldsValue(deltaTimeMs);
}

// Own packets add their value without asking the effect. For a foreign one the total decides, and
// a tie goes to the attacker: a total of 10 survives a packet of 9 but falls to one of 10.
void MapNode::CheckChargeCollide(int value, int senderParentId) {
    if (senderParentId == parentId) {
        values.AddChargeValue(value);
        return;
    }
    // Asked before the strengths are compared, so an effect that refuses also stops packets too
    // weak to take the node; they change no values here.
    if (!Effect().CheckTakeoverPossible(*this)) return;
    const int total = values.GetTotalValue();
    if (total > value) {
        values.SubstractReceivedChargeValue(value);
        return;
    }
    if (OnTakeoverHandler) {
        // A copy is called, so the handler may replace the node's callback through SetListeners
        // while it is running.
        const TakeoverCallback handler = OnTakeoverHandler;
        handler(*this, senderParentId, values.CalculateChargeValueAfterTakeover(value));
    }
    // Raised after the handler, with or without one installed, so the node must outlive the
    // handler's work.
    OnRetake.Raise(*this);
}

int MapNode::ExtractChargeValueToSend(float chargeFactorNormalized, bool isSendBetweenSameParent) {
    return values.ExtractChargeValue(chargeFactorNormalized, isSendBetweenSameParent);
}

void MapNode::SetMapPosition(engine::Vector2 newPosition) {
    // The z coordinate is set back to the default, whatever a save or the constructor gave.
    mapPostion = newPosition.ToVector3(Constants::DEFAULT_NODE_Z_POSITION);
    if (INodeVisualization* drawing = cachedNodeVisualization) drawing->SetMapPosition(newPosition);
    OnMapPositionChanged.Raise(mapPostion);
}

void MapNode::SetSelected(bool isSelected) {
    if (INodeVisualization* drawing = cachedNodeVisualization) drawing->SetSelectionVisualization(isSelected);
}

// Changes the saved ids only; the pointer list gains nothing until Initialize resolves them.
void MapNode::AddConnectionId(int connectionId) { connectionsIds->push_back(connectionId); }

// Removes the first match only, and an unknown id is ignored.
void MapNode::RemoveConnectionId(int connectionId) {
    auto found = std::find(connectionsIds->begin(), connectionsIds->end(), connectionId);
    if (found != connectionsIds->end()) connectionsIds->erase(found);
}

void MapNode::RemoveConnectionIdAt(std::size_t index) {
    if (index >= connectionsIds->size()) return;
    connectionsIds->erase(connectionsIds->begin() + static_cast<std::ptrdiff_t>(index));
}

void MapNode::ForgetConnectionReference(const MapConnection& connection) {
    for (auto* link = connectionsReference.begin(); link != connectionsReference.end();) {
        // Erasing moves the later links, so the loop goes on from the position erase returns and
        // steps forward only past a link it keeps.
        link = link->connection == &connection ? connectionsReference.erase(link) : link + 1;
    }
}

void MapNode::SetListeners(TakeoverCallback takeoverCallback) { OnTakeoverHandler = std::move(takeoverCallback); }

void MapNode::OnChargeChangedHandler(int value) {
    if (INodeVisualization* drawing = cachedNodeVisualization) drawing->RefreshChargeValue(value);
}

void MapNode::OnShieldsChangedHandler(int value) {
    if (INodeVisualization* drawing = cachedNodeVisualization) drawing->RefreshShieldsValue(value);
}

// The connection must end at this node; for an unrelated one the answer is simply its first end.
MapNode* MapNode::OtherEnd(const MapConnection& connection) const {
    return nodeId == connection.FirstNodeId() ? connection.SecondNodeReference() : connection.FirstNodeReference();
}

// Enemy here means any different owner, so lines to neutral nodes are included.
std::vector<MapConnection*> MapNode::GetConnectionsWithEnemy() const {
    std::vector<MapConnection*> result;
    for (MapConnection* connection : ConnectionsReference()) {
        if (connection != nullptr && !connection->IsConnectBewtweenSameParent()) result.push_back(connection);
    }
    return result;
}

std::vector<MapConnection*> MapNode::GetConnectionsWithAlly() const {
    std::vector<MapConnection*> result;
    for (MapConnection* connection : ConnectionsReference()) {
        if (connection != nullptr && connection->IsConnectBewtweenSameParent()) result.push_back(connection);
    }
    return result;
}

// A neighbour reached by two connections appears twice, and ends that are not resolved are left
// out.
std::vector<MapNode*> MapNode::GetNeighborsNodes() const {
    std::vector<MapNode*> result;
    result.reserve(connectionsReference.size());
    for (MapConnection* connection : ConnectionsReference()) {
        MapNode* other = connection != nullptr ? OtherEnd(*connection) : nullptr;
        if (other != nullptr) result.push_back(other);
    }
    return result;
}

// True for a node without connections. An enemy line whose other end is missing counts against it,
// like a hostile neighbour.
bool MapNode::HasOnlyAllyOrNeutralConnections() const {
    for (MapConnection* connection : GetConnectionsWithEnemy()) {
        const MapNode* other = OtherEnd(*connection);
        if (other == nullptr || other->ParentId() != Constants::NODE_NEUTRAL_PARENT_ID) return false;
    }
    return true;
}

// Also true without connections, as both counts are then 0.
bool MapNode::HasOnlyAllyConnections() const { return GetConnectionsWithAlly().size() == connectionsReference.size(); }

// One routine both reads and writes: each field passes through the archive by reference, and the
// blocks under kReading run only when loading.
template <class Archive>
bool MapNode::Fields(Archive& a) {
    // The position travels as a list, so its length has to be checked before the three elements
    // are used.
    std::vector<float> position{mapPostion.x, mapPostion.y, mapPostion.z};
    if (!a.Field("mapPostion", position) || !a.Field("parentId", parentId) || !a.Field("nodeId", nodeId) ||
        !a.Field("connectionsIds", *connectionsIds) ||
        !a.Check(position.size() == 3, "mapPostion should hold three numbers")) {
        return false;
    }
    if constexpr (Archive::kReading) {
        for (float coordinate : position) {
            // Written so that NaN fails too.
            if (!(std::abs(coordinate) <= Constants::MAP_POSITION_LIMIT)) {
                return a.Check(false, "mapPostion",
                               fmt::format("should hold numbers from {0} to {1}, found {2}",
                                           -Constants::MAP_POSITION_LIMIT, Constants::MAP_POSITION_LIMIT, coordinate));
            }
        }
        mapPostion = {position[0], position[1], position[2]};
    }
    // The locals start from the current values: writing saves them, reading overwrites them.
    NodeModeType mode = values.ProfileModeType();
    int charge = values.ChargeValue();
    int shields = values.CurrentShields();
    float chargeCounter = values.ChargeTimeCounter();
    float shieldsCounter = values.ShieldsTimeCounter();
    // Counters count battle milliseconds towards the next unit.
    constexpr int kIntMax = std::numeric_limits<int>::max();
    const bool read = a.Object("values", [&](auto& saved) {
        return saved.Field("profileModeType", mode) && saved.Field("chargeValue", charge, 0, kIntMax) &&
               saved.Field("currentShields", shields, 0, kIntMax) &&
               saved.Field("chargeTimeCounter", chargeCounter, 0.0f, Constants::BATTLE_TIME_MAX_MS) &&
               saved.Field("shieldsTimeCounter", shieldsCounter, 0.0f, Constants::BATTLE_TIME_MAX_MS);
    });
    if constexpr (Archive::kReading) {
        // The values are replaced as a whole and only after every field was read, so a failure
        // among them leaves the old ones; position and ids may have changed by then.
        if (read) values = NodeValues(mode, charge, shields, chargeCounter, shieldsCounter);
    }
    return read;
}

CORVANE_MEMENTO_FIELDS(MapNode);
