#include "simulation/MapConnection.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "simulation/IConnectionVisualization.h"
#include "simulation/MapNode.h"
#include "simulation/NodeParent.h"
#include "simulation/ParentsManager.h"

namespace {

// Above this many packets on one line, meetings are found by sorting along the line instead
// of testing every pair.
constexpr std::size_t kPairwiseMeetingLimit = 24;

// A packet that does not reach its target within the frame, in the frame's time (0 to 1).
constexpr float kNoArrival = 2.0f;

}  // namespace

MapConnection::MapConnection(int id, IConnectionVisualization* drawing, MapNode& first, MapNode& second)
    : id(id), connectionVisualization(drawing) {
    SetFirstNode(first);
    SetSecondNode(second);
}

MapConnection::MapConnection(const MapConnection& source)
    : IIDEquatable(source),
      ICleanable(source),
      firstNodeId(source.firstNodeId),
      secondNodeId(source.secondNodeId),
      id(source.id),
      isSpecialConnection(source.isSpecialConnection) {
    chargesCollection.reserve(source.chargesCollection.size());
    for (const ConnectionCharge& charge : source.chargesCollection) chargesCollection.push_back(charge.Clone());
}

MapConnection::~MapConnection() {
    // A drawing must never point at a line that is gone.
    if (connectionVisualization != nullptr) connectionVisualization->Release(*this);
}

void MapConnection::CleanData() {
    if (IConnectionVisualization* drawing = connectionVisualization) {
        connectionVisualization = nullptr;
        drawing->Release(*this);
    }
    UnsubscribeFromNodes();
}

ConnectionCharge* MapConnection::GetChargeByID(int chargeId) {
    const int index = IndexOfCharge(chargeId);
    return index >= 0 ? &chargesCollection[static_cast<std::size_t>(index)] : nullptr;
}

void MapConnection::SetConnectionVisualization(IConnectionVisualization* drawing) {
    if (connectionVisualization != nullptr && connectionVisualization != drawing) {
        connectionVisualization->Release(*this);
    }
    connectionVisualization = drawing;
}

void MapConnection::ForgetVisualization(const IConnectionVisualization* drawing) {
    if (connectionVisualization == drawing) connectionVisualization = nullptr;
}

void MapConnection::SetFirstNode(MapNode& node) {
    firstNodeReference = &node;
    firstNodeId = node.NodeId();
    RefreshLine();
    OnConnectedNodeMapPositionChanged(node.MapPostion());
    node.OnMapPositionChanged.Subscribe<&MapConnection::OnConnectedNodeMapPositionChanged>(this);
}

void MapConnection::SetSecondNode(MapNode& node) {
    secondNodeReference = &node;
    secondNodeId = node.NodeId();
    RefreshLine();
    OnConnectedNodeMapPositionChanged(node.MapPostion());
    node.OnMapPositionChanged.Subscribe<&MapConnection::OnConnectedNodeMapPositionChanged>(this);
}

void MapConnection::SetNodes(MapNode& first, MapNode& second) {
    SetFirstNode(first);
    SetSecondNode(second);
}

void MapConnection::Initialize() {
    // A saved packet that could never arrive (its target is not the far end of this line) would
    // keep its side in the battle for good.
    std::erase_if(chargesCollection, [this](const ConnectionCharge& charge) {
        const bool reachable =
            charge.TargetNodeId() != charge.SenderNodeId() && IsContainsNodeId(charge.TargetNodeId());
        if (!reachable) {
            engine::Debug::Log(CommonExtensions::SetColor(
                fmt::format(
                    "[LOAD] Packet {0} on connection {1} dropped: its target {2} is not the far end of the line",
                    charge.ID(), id, charge.TargetNodeId()),
                engine::Color::Yellow()));
        }
        return !reachable;
    });
    // A packet counts for the side that sent it, which is the count its end lowers; its sender
    // node may have changed hands since.
    ParentsManager* parents = ParentsManager::Instance();
    for (ConnectionCharge& charge : chargesCollection) {
        NodeParent* parent = parents != nullptr ? parents->GetParentByID(charge.SenderParentId()) : nullptr;
        charge.SetListeners(this);
        if (parent != nullptr) charge.initialize(*parent);
    }
    values.RegisterParents(OwnerOf(firstNodeReference), OwnerOf(secondNodeReference));
    if (connectionVisualization != nullptr) connectionVisualization->Initialize(*this);
}

void MapConnection::Refresh(NodeParent*, NodeParent* oldParent) {
    RefreshConnectionVisualization();
    if (oldParent != nullptr) values.UnregisterParent(oldParent->ID());
    values.RegisterParents(OwnerOf(firstNodeReference), OwnerOf(secondNodeReference));
}

void MapConnection::CreateChargeBetweenNodes(MapNode& senderNode, MapNode& reciverNode, int chargeValue,
                                             bool isSendBetweenSameParent) {
    const engine::Vector2 from = engine::Vector2::FromVector3(senderNode.MapPostion());
    const engine::Vector2 direction = (engine::Vector2::FromVector3(reciverNode.MapPostion()) - from).Normalized();
    NodeParent* parent = senderNode.CachedParentReference();
    const float moveSpeed = values.GetSpeed(senderNode.ParentId());
    const bool isAttackMode = senderNode.Values().ValuesModifiers().AttackChargeValueModifier().FinalValue() > 1.0f &&
                              !isSendBetweenSameParent;
    const int chargeId = engine::Random::Default().NewId();
    ConnectionCharge& charge =
        chargesCollection.emplace_back(chargeId, chargeValue, moveSpeed, senderNode.NodeId(), senderNode.ParentId(), id,
                                       direction, from, isAttackMode, reciverNode.NodeId());
    charge.SetListeners(this);
    if (parent != nullptr) charge.initialize(*parent);
}

void MapConnection::OnChargeHitTargetNodeHandler(int chargeId) { EndCharge(chargeId); }

void MapConnection::OnChargeDestroyHandler(int chargeId) { EndCharge(chargeId); }

void MapConnection::MoveChargesAndFindHits(float deltaTimeS, const ChargeCollisionRules& rules,
                                           ChargeHitBuffers& buffers) {
    const std::size_t count = chargesCollection.size();
    if (count == 0) return;
    // Every packet flies on the line from one end to the other, so one coordinate along the
    // line places it: 0 at the first node, the line's length at the second. Each packet's place
    // is taken before and after its move, so what it passed within the frame is known however
    // far it went, and when in the frame (0 at its start, 1 at its end).
    buffers.before.resize(count);
    buffers.along.resize(count);
    buffers.arrivalAt.resize(count);
    buffers.metFirst.assign(count, 0);
    auto place = [this](const ConnectionCharge& charge) {
        const engine::Vector2 offset = charge.MapPosition() - lineStart;
        return offset.x * lineUnit.x + offset.y * lineUnit.y;
    };
    bool oneParent = true;
    bool anyArrival = false;
    const int firstParent = chargesCollection[0].SenderParentId();
    for (std::size_t i = 0; i < count; ++i) {
        ConnectionCharge& charge = chargesCollection[i];
        const float from = place(charge);
        charge.CustomUpdate(deltaTimeS);
        const float at = place(charge);
        buffers.before[i] = from;
        buffers.along[i] = at;
        buffers.arrivalAt[i] = kNoArrival;
        oneParent = oneParent && charge.SenderParentId() == firstParent;
        const int target = charge.TargetNodeId();
        // The sender node is never a target, and a packet reaches no node but its target.
        if (target == charge.SenderNodeId()) continue;
        // What is left of the way to the target; below zero once the packet is past it.
        float aheadBefore;
        float aheadAfter;
        if (target == secondNodeId) {
            aheadBefore = lineLength - from;
            aheadAfter = lineLength - at;
        } else if (target == firstNodeId) {
            aheadBefore = from;
            aheadAfter = at;
        } else {
            continue;
        }
        if (aheadAfter > rules.arrivalDistance) continue;
        buffers.arrivalAt[i] = aheadBefore <= rules.arrivalDistance
                                   ? 0.0f
                                   : (aheadBefore - rules.arrivalDistance) / (aheadBefore - aheadAfter);
        anyArrival = true;
    }
    // Packets of one parent pass through each other.
    buffers.pairs.clear();
    if (!oneParent) FindMeetings(rules, buffers);
    // Arrivals come first, in list order, then meetings; a packet that met another earlier in the
    // frame than it reached its target arrives after the meetings, if it is still there.
    if (anyArrival) {
        for (std::size_t i = 0; i < count; ++i) {
            if (buffers.arrivalAt[i] != kNoArrival && buffers.metFirst[i] == 0) PushArrival(i, buffers);
        }
    }
    for (const auto& [first, second] : buffers.pairs) {
        buffers.hits.push_back({ChargeHit::Kind::MEETING, this, chargesCollection[static_cast<std::size_t>(first)].ID(),
                                chargesCollection[static_cast<std::size_t>(second)].ID()});
    }
    if (anyArrival && !buffers.pairs.empty()) {
        for (std::size_t i = 0; i < count; ++i) {
            if (buffers.arrivalAt[i] != kNoArrival && buffers.metFirst[i] != 0) PushArrival(i, buffers);
        }
    }
}

void MapConnection::PushArrival(std::size_t index, ChargeHitBuffers& buffers) {
    const ConnectionCharge& charge = chargesCollection[index];
    buffers.hits.push_back({ChargeHit::Kind::ARRIVAL, this, charge.ID(), charge.TargetNodeId()});
}

void MapConnection::FindMeetings(const ChargeCollisionRules& rules, ChargeHitBuffers& buffers) {
    const std::size_t count = chargesCollection.size();
    const float reach = rules.meetingDistance;
    // The pair, by list positions, when the two meet within the frame; the packets that met
    // before they reached their targets are marked.
    auto test = [&](std::size_t first, std::size_t second) {
        const ConnectionCharge& older = chargesCollection[first];
        const ConnectionCharge& younger = chargesCollection[second];
        if (older.SenderParentId() == younger.SenderParentId() || older.ID() == younger.ID() ||
            older.ConnectionId() != younger.ConnectionId()) {
            return;
        }
        // Both move steadily within the frame, so the gap between them goes straight from its
        // value before to its value after: they meet when it comes within reach on the way,
        // passing through zero included.
        const float gapBefore = buffers.before[second] - buffers.before[first];
        const float gapAfter = buffers.along[second] - buffers.along[first];
        if (std::min(gapBefore, gapAfter) > reach || std::max(gapBefore, gapAfter) < -reach) return;
        float metAt = 0.0f;
        if (gapBefore > reach) {
            metAt = (gapBefore - reach) / (gapBefore - gapAfter);
        } else if (gapBefore < -reach) {
            metAt = (-reach - gapBefore) / (gapAfter - gapBefore);
        }
        if (metAt < buffers.arrivalAt[first]) buffers.metFirst[first] = 1;
        if (metAt < buffers.arrivalAt[second]) buffers.metFirst[second] = 1;
        buffers.pairs.emplace_back(static_cast<int>(first), static_cast<int>(second));
    };
    if (count <= kPairwiseMeetingLimit) {
        for (std::size_t i = 0; i + 1 < count; ++i) {
            for (std::size_t j = i + 1; j < count; ++j) test(i, j);
        }
        return;
    }
    // Many packets: sort the stretches they swept by where they begin, pair each with those
    // that begin within reach of its end, then hand the pairs out in list order, as the
    // pairwise test does.
    buffers.order.clear();
    for (std::size_t i = 0; i < count; ++i) {
        buffers.order.emplace_back(std::min(buffers.before[i], buffers.along[i]), static_cast<int>(i));
    }
    std::sort(buffers.order.begin(), buffers.order.end());
    for (std::size_t a = 0; a < count; ++a) {
        const auto index = static_cast<std::size_t>(buffers.order[a].second);
        const float end = std::max(buffers.before[index], buffers.along[index]) + reach;
        for (std::size_t b = a + 1; b < count && buffers.order[b].first <= end; ++b) {
            const int first = std::min(buffers.order[a].second, buffers.order[b].second);
            const int second = std::max(buffers.order[a].second, buffers.order[b].second);
            test(static_cast<std::size_t>(first), static_cast<std::size_t>(second));
        }
    }
    std::sort(buffers.pairs.begin(), buffers.pairs.end());
}

void MapConnection::ResolveChargeHit(const ChargeHit& hit) {
    if (hit.kind == ChargeHit::Kind::ARRIVAL) {
        ConnectionCharge* charge = GetChargeByID(hit.chargeId);
        MapNode* node = EndWithId(hit.otherId);
        if (charge == nullptr || node == nullptr) return;
        const int value = charge->ChargeValue();
        const int senderParentId = charge->SenderParentId();
        node->CheckChargeCollide(value, senderParentId);
        // The node's answer may have ended the packet already (a side reported out); else the
        // connection ends it now.
        if (ConnectionCharge* arrived = GetChargeByID(hit.chargeId)) arrived->OnChargeHitTargetNodeHandler(hit.otherId);
        return;
    }
    // Both packets are told, the older first; the one with the larger id acts.
    ConnectionCharge* older = GetChargeByID(hit.chargeId);
    ConnectionCharge* younger = GetChargeByID(hit.otherId);
    if (older == nullptr || younger == nullptr) return;
    older->OnChargeHitCharge(*younger);
    older = GetChargeByID(hit.chargeId);
    younger = GetChargeByID(hit.otherId);
    if (older == nullptr || younger == nullptr) return;
    younger->OnChargeHitCharge(*older);
}

MapNode* MapConnection::GetNodeOppositeTo(int nodeID) const {
    return nodeID == firstNodeId ? secondNodeReference : firstNodeReference;
}

MapNode* MapConnection::GetNodeOwnedByParent(int parentID) const {
    return firstNodeReference != nullptr && firstNodeReference->ParentId() == parentID ? firstNodeReference
                                                                                       : secondNodeReference;
}

bool MapConnection::IsConnectionBetweenNodes(int firstId, int secondId) const {
    return (firstNodeId == firstId && secondNodeId == secondId) || (firstNodeId == secondId && secondNodeId == firstId);
}

bool MapConnection::IsConnectBewtweenSameParent() const {
    if (firstNodeReference == nullptr || secondNodeReference == nullptr) return false;
    return firstNodeReference->ParentId() == secondNodeReference->ParentId();
}

void MapConnection::RemoveConnectionFromNodes() {
    if (firstNodeReference != nullptr) firstNodeReference->RemoveConnectionId(id);
    if (secondNodeReference != nullptr) secondNodeReference->RemoveConnectionId(id);
}

void MapConnection::SetIsSpecialConnection(bool isSpecial) {
    isSpecialConnection = isSpecial;
    if (connectionVisualization != nullptr) connectionVisualization->Initialize(*this);
}

void MapConnection::RefreshConnectionVisualization() {
    if (connectionVisualization != nullptr) {
        connectionVisualization->RefreshVisualization(firstNodeReference, secondNodeReference);
    }
}

void MapConnection::OnConnectedNodeMapPositionChanged(engine::Vector3) {
    RefreshLine();
    if (connectionVisualization == nullptr || firstNodeReference == nullptr || secondNodeReference == nullptr) return;
    connectionVisualization->SetPositions(firstNodeReference->MapPostion(),
                                          engine::Vector2::FromVector3(secondNodeReference->MapPostion()));
}

template <class Archive>
bool MapConnection::Fields(Archive& a) {
    return a.Field("firstNodeId", firstNodeId) && a.Field("secondNodeId", secondNodeId) && a.Field("id", id) &&
           a.Field("isSpecialConnection", isSpecialConnection) && a.Elements("chargesCollection", chargesCollection);
}

CORVANE_MEMENTO_FIELDS(MapConnection);

void MapConnection::EndCharge(int chargeId) {
    int index = IndexOfCharge(chargeId);
    if (index < 0) return;
    ParentsManager* parents = ParentsManager::Instance();
    const int senderParentId = chargesCollection[static_cast<std::size_t>(index)].SenderParentId();
    if (NodeParent* parent = parents != nullptr ? parents->GetParentByID(senderParentId) : nullptr) {
        parent->DecreaseActiveCharges();
        // Reporting a side out may have changed the list; look again.
        index = IndexOfCharge(chargeId);
        if (index < 0) return;
    }
    chargesCollection.erase(chargesCollection.begin() + index);
}

int MapConnection::IndexOfCharge(int chargeId) const {
    for (std::size_t i = 0; i < chargesCollection.size(); ++i) {
        if (chargesCollection[i].ID() == chargeId) return static_cast<int>(i);
    }
    return -1;
}

NodeParent* MapConnection::OwnerOf(const MapNode* node) const {
    return node != nullptr ? node->CachedParentReference() : nullptr;
}

MapNode* MapConnection::EndWithId(int nodeId) const {
    if (nodeId == secondNodeId) return secondNodeReference;
    if (nodeId == firstNodeId) return firstNodeReference;
    return nullptr;
}

void MapConnection::RefreshLine() {
    if (firstNodeReference == nullptr || secondNodeReference == nullptr) return;
    lineStart = engine::Vector2::FromVector3(firstNodeReference->MapPostion());
    const engine::Vector2 axis = engine::Vector2::FromVector3(secondNodeReference->MapPostion()) - lineStart;
    lineLength = axis.Magnitude();
    lineUnit = axis.Normalized();
}

void MapConnection::UnsubscribeFromNodes() {
    if (firstNodeReference != nullptr) {
        firstNodeReference->OnMapPositionChanged.Unsubscribe<&MapConnection::OnConnectedNodeMapPositionChanged>(this);
    }
    if (secondNodeReference != nullptr) {
        secondNodeReference->OnMapPositionChanged.Unsubscribe<&MapConnection::OnConnectedNodeMapPositionChanged>(this);
    }
}
