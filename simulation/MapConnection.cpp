/*
 * Moves packets along the line between two nodes and finds where they meet or arrive. Packets are
 * kept as distances from their own sender in two lanes, 0 from the first node to the second and 1
 * the other way, ordered front first; inserting, settling and arriving all depend on that order.
 * Saved packets wait in restoredCharges until Initialize places them, while new ones join the back
 * of a lane. MoveChargesAndFindHits advances the lanes, removes what ended and reports it in the
 * hit buffers. Saving and drawing get full ConnectionCharge values rebuilt from the lanes.
 */
#include "simulation/MapConnection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "simulation/IConnectionVisualization.h"
#include "simulation/MapManager.h"
#include "simulation/MapNode.h"
#include "simulation/NodeParent.h"
#include "simulation/ParentsManager.h"

namespace {

// Send numbers are renumbered on reaching this, so sorting by them never meets a counter that has
// wrapped round.
constexpr std::uint32_t kSequenceLimit = 1u << 30;

}  // namespace

// The line's geometry needs both ends, so it is worked out only in the second of these calls; the
// first finds the other end still null and leaves it.
MapConnection::MapConnection(int id, IConnectionVisualization* drawing, MapNode& first, MapNode& second)
    : id(id), connectionVisualization(drawing) {
    SetFirstNode(first);
    SetSecondNode(second);
}

// A copy takes the packets as a plain list, as if read from a save, and has no nodes, lanes,
// drawing or subscriptions of its own until it is given them.
MapConnection::MapConnection(const MapConnection& source)
    : IIDEquatable(source),
      ICleanable(source),
      firstNodeId(source.firstNodeId),
      secondNodeId(source.secondNodeId),
      id(source.id),
      isSpecialConnection(source.isSpecialConnection),
      restoredCharges(source.ChargesCollection()) {}

MapConnection::~MapConnection() {
    // A drawing must never point at a line that is gone.
    if (connectionVisualization != nullptr) connectionVisualization->Release(*this);
}

void MapConnection::CleanData() {
    if (IConnectionVisualization* drawing = connectionVisualization) {
        // Cleared before Release, so neither a call back into this line nor the destructor can
        // release the same drawing twice.
        connectionVisualization = nullptr;
        drawing->Release(*this);
    }
    UnsubscribeFromNodes();
}

// The result is a reference to a buffer that the next call refills, so a caller that keeps the
// list must copy it. Packets come in send order: lane 0 with numbers 4 and 1 and lane 1 with 2 are
// listed as 1, 2, 4.
const std::vector<ConnectionCharge>& MapConnection::ChargesCollection() const {
    listedCharges.clear();
    if (!HasCharges()) {
        // A line read from a save and not placed on a map yet.
        listedCharges = restoredCharges;
        return listedCharges;
    }
    // Each lane's packets by send order, then the two lanes merged.
    std::vector<std::pair<std::uint32_t, ConnectionCharge>> ordered;
    ordered.reserve(ChargeCount());
    for (int lane = 0; lane < kLanes; ++lane) {
        for (const LaneCharge& charge : Lane(lane)) ordered.emplace_back(charge.sequence, ToCharge(lane, charge));
    }
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& left, const auto& right) { return left.first < right.first; });
    for (auto& [sequence, charge] : ordered) listedCharges.push_back(charge);
    return listedCharges;
}

// Counts through lane 0 and then lane 1, which is not the send order of ChargesCollection. With
// three packets in lane 0, index 4 is the second packet of lane 1. The index must be below
// ChargeCount.
ConnectionCharge MapConnection::ChargeAt(std::size_t index) const {
    const ChargeLanes::Span forward = Lane(0);
    if (index < forward.size) return ToCharge(0, forward[index]);
    return ToCharge(1, Lane(1)[index - forward.size]);
}

// Packets from a save count only once Initialize has put them in the lanes.
std::size_t MapConnection::ChargeCount() const {
    if (laneStore == nullptr) return 0;
    const ChargeLanes::Line& line = laneStore->LineAt(laneLine);
    return line.count[0] + line.count[1];
}

bool MapConnection::HasCharges() const { return ChargeCount() != 0; }

ChargeLanes::Span MapConnection::Lane(int lane) const {
    if (laneStore == nullptr) return {};
    return laneStore->Lane(laneLine, lane);
}

// Nothing is copied out of the private store before it is freed, so packets that should survive
// must already be in the given line. RefreshLine then writes the length and the targets there.
void MapConnection::AttachLanes(ChargeLanes& store, std::uint32_t line) {
    laneStore = &store;
    laneLine = line;
    ownLanes.reset();
    RefreshLine();
}

// Cuts only the link; the next packet makes a private store through OwnLanes.
void MapConnection::DetachLanes() {
    laneStore = nullptr;
    laneLine = 0;
}

// Makes a private store on first need, so a line that never carries a packet has none. The line
// index must be set before RefreshLine, which writes through it; without that step the move pass
// would have no length or targets to work with.
ChargeLanes& MapConnection::OwnLanes() {
    if (laneStore == nullptr) {
        ownLanes = std::make_unique<ChargeLanes>();
        laneStore = ownLanes.get();
        laneLine = ownLanes->AddLine(*this);
        RefreshLine();
    }
    return *laneStore;
}

// Remembers the last two speeds worked out, as a line normally has at most two owners sending on
// it. A change of the speeds' counter empties the memory. A hit does not reorder the pair: after
// A, B and another A, a new C still pushes out A.
float MapConnection::SpeedFor(int parentId) {
    const std::uint32_t now = values.Speed().Changes();
    if (now != speedsSeenAt) {
        speedsSeenAt = now;
        // This value stands for an empty place, so the stale speeds beside it need no clearing.
        speedParent[0] = speedParent[1] = std::numeric_limits<int>::min();
    }
    for (int i = 0; i < 2; ++i) {
        if (speedParent[i] == parentId) return speedOf[i];
    }
    const float speed = values.GetSpeed(parentId);
    // The newer of the two goes first; a third side pushes the older out.
    speedParent[1] = speedParent[0];
    speedOf[1] = speedOf[0];
    speedParent[0] = parentId;
    speedOf[0] = speed;
    return speed;
}

// Both flags go together, as the move pass looks only at the one on the lane line. The swap gives
// the memory back, which clear() would not.
void MapConnection::DropRestoredCharges() {
    keepsRestoredCharges = false;
    if (laneStore != nullptr) laneStore->LineAt(laneLine).keepsRestored = false;
    std::vector<ConnectionCharge>().swap(restoredCharges);
}

// Until the first move, a restored packet is returned exactly as it was saved, since rebuilding it
// from its distance would lose any offset from the line. Otherwise the position is counted from
// the packet's own sender: on a line from (0,0) to (10,0), a lane 1 packet at distance 3 is at
// (7,0) with direction (-1,0).
ConnectionCharge MapConnection::ToCharge(int lane, const LaneCharge& charge) const {
    if (keepsRestoredCharges && charge.sequence < restoredCharges.size() &&
        restoredCharges[charge.sequence].ID() == charge.id) {
        return restoredCharges[charge.sequence];
    }
    const bool forward = lane == 0;
    const engine::Vector2 from =
        forward ? lineStart
                : (secondNodeReference != nullptr ? engine::Vector2::FromVector3(secondNodeReference->MapPostion())
                                                  : lineStart + lineUnit * lineLength);
    const engine::Vector2 direction =
        charge.isStopped != 0 ? engine::Vector2::Zero() : (forward ? lineUnit : lineUnit * -1.0f);
    // Kept apart from the direction, which is zero for a stopped packet and would put it back at
    // its sender.
    const engine::Vector2 along = forward ? lineUnit : lineUnit * -1.0f;
    return ConnectionCharge(charge.id, charge.chargeValue, charge.moveSpeed, forward ? firstNodeId : secondNodeId,
                            charge.senderParentId, id, direction, from + along * charge.distance,
                            charge.isAttackMode != 0, forward ? secondNodeId : firstNodeId);
}

bool MapConnection::HasChargeId(int chargeId) const {
    for (int lane = 0; lane < kLanes; ++lane) {
        for (const LaneCharge& charge : Lane(lane)) {
            if (charge.id == chargeId) return true;
        }
    }
    return false;
}

// Setting the drawing already held releases nothing; a different one is released before it is
// replaced.
void MapConnection::SetConnectionVisualization(IConnectionVisualization* drawing) {
    if (connectionVisualization != nullptr && connectionVisualization != drawing) {
        connectionVisualization->Release(*this);
    }
    connectionVisualization = drawing;
}

// Compared first, so a late call from a replaced drawing does not take away its successor.
void MapConnection::ForgetVisualization(const IConnectionVisualization* drawing) {
    if (connectionVisualization == drawing) connectionVisualization = nullptr;
}

void MapConnection::SetFirstNode(MapNode& node) {
    firstNodeReference = &node;
    firstNodeId = node.NodeId();
    RefreshLine();
    // Called directly because the drawing must learn the position now, not at the node's next
    // move.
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

// Places the saved packets in the lanes and counts them for their senders, then registers the
// owners' speeds and hands the line to its drawing. Until the owners are registered here, their
// packets would fly at the base speed without perks.
void MapConnection::Initialize() {
    // A saved packet that could never arrive (its target is not the far end of this line, seen
    // from its sender) would keep its side in the battle for good.
    std::erase_if(restoredCharges, [this](const ConnectionCharge& charge) {
        // Between nodes 3 and 7, packets 3 to 7 and 7 to 3 stay. One from 3 to 3 or from 3 to 9
        // fails here, and one from 9 to 7 fails the sender check below.
        const bool reachable =
            charge.TargetNodeId() != charge.SenderNodeId() && IsContainsNodeId(charge.TargetNodeId());
        const bool fromOtherEnd = IsContainsNodeId(charge.SenderNodeId());
        if (!reachable) {
            engine::Debug::Log(CommonExtensions::SetColor(
                fmt::format(
                    "[LOAD] Packet {0} on connection {1} dropped: its target {2} is not the far end of the line",
                    charge.ID(), id, charge.TargetNodeId()),
                engine::Color::Yellow()));
        } else if (!fromOtherEnd) {
            engine::Debug::Log(CommonExtensions::SetColor(
                fmt::format(
                    "[LOAD] Packet {0} on connection {1} dropped: its sender {2} is not the other end of the line",
                    charge.ID(), id, charge.SenderNodeId()),
                engine::Color::Yellow()));
        }
        return !reachable || !fromOtherEnd;
    });
    // A packet counts for the side that sent it, which is the count its end lowers; its sender
    // node may have changed hands since.
    // Only a line that holds no packets yet takes the saved ones.
    if (HasCharges()) restoredCharges.clear();
    if (!restoredCharges.empty()) OwnLanes();
    ParentsManager* parents = ParentsManager::Instance();
    const engine::Vector2 secondEnd = secondNodeReference != nullptr
                                          ? engine::Vector2::FromVector3(secondNodeReference->MapPostion())
                                          : lineStart + lineUnit * lineLength;
    for (std::size_t i = 0; i < restoredCharges.size(); ++i) {
        const ConnectionCharge& saved = restoredCharges[i];
        const int lane = saved.SenderNodeId() == firstNodeId ? 0 : 1;
        const engine::Vector2 from = lane == 0 ? lineStart : secondEnd;
        const engine::Vector2 offset = saved.MapPosition() - from;
        // The dot product gives the distance along the line, dropping any sideways offset. It is
        // measured towards the second node, so lane 1 flips the sign: on a line from (0,0) to
        // (10,0), a packet saved at (7,0) has -3 here and distance 3.
        const float along = offset.x * lineUnit.x + offset.y * lineUnit.y;
        LaneCharge charge;
        charge.distance = lane == 0 ? along : -along;
        charge.moveSpeed = saved.MoveSpeed();
        charge.chargeValue = saved.ChargeValue();
        charge.id = saved.ID();
        charge.senderParentId = saved.SenderParentId();
        // The send number is also the packet's index in restoredCharges, which ToCharge uses to
        // find it, so unwanted packets must be erased before this loop.
        charge.sequence = static_cast<std::uint32_t>(i);
        charge.isAttackMode = saved.IsAttackMode() ? 1 : 0;
        // On a line without length a zero direction is not taken as a stop.
        charge.isStopped = saved.Direction() == engine::Vector2::Zero() && lineLength > 0.0f ? 1 : 0;
        // Front first: the packet furthest along; a tie keeps the older first.
        ChargeLanes& store = OwnLanes();
        const ChargeLanes::Span into = store.Lane(laneLine, lane);
        // Into a lane at 8, 5, 5 a packet at 6 goes to place 1, and one at 5 to place 3, behind
        // its equals.
        const auto at = std::find_if(into.begin(), into.end(),
                                     [&](const LaneCharge& other) { return other.distance < charge.distance; });
        store.Insert(laneLine, lane, static_cast<std::uint32_t>(at - into.begin()), charge);
        NodeParent* parent = parents != nullptr ? parents->GetParentByID(saved.SenderParentId()) : nullptr;
        if (parent != nullptr) parent->IncreaseActiveCharges();
    }
    if (!restoredCharges.empty()) {
        // New packets carry on after the saved ones, which keeps send order across a load.
        nextSequence = static_cast<std::uint32_t>(restoredCharges.size());
        keepsRestoredCharges = true;
        laneStore->LineAt(laneLine).keepsRestored = true;
    }
    values.RegisterParents(OwnerOf(firstNodeReference), OwnerOf(secondNodeReference));
    if (connectionVisualization != nullptr) connectionVisualization->Initialize(*this);
}

// The owners are read from the nodes, so these must already have the new one. The old parent is
// removed before both ends are registered again: if it still owns the other end, that puts its
// entry back.
void MapConnection::Refresh(NodeParent*, NodeParent* oldParent) {
    RefreshConnectionVisualization();
    if (oldParent != nullptr) values.UnregisterParent(oldParent->ID());
    values.RegisterParents(OwnerOf(firstNodeReference), OwnerOf(secondNodeReference));
}

// Does nothing unless the two nodes are the two different ends of this line. The speed is taken
// once, at sending, so later perk changes do not touch packets already flying.
void MapConnection::CreateChargeBetweenNodes(MapNode& senderNode, MapNode& reciverNode, int chargeValue,
                                             bool isSendBetweenSameParent) {
    const int lane = senderNode.NodeId() == firstNodeId ? 0 : 1;
    if (!IsContainsNodeId(senderNode.NodeId()) || !IsContainsNodeId(reciverNode.NodeId()) ||
        senderNode.NodeId() == reciverNode.NodeId()) {
        return;
    }
    NodeParent* parent = senderNode.CachedParentReference();
    LaneCharge charge;
    charge.moveSpeed = SpeedFor(senderNode.ParentId());
    charge.chargeValue = chargeValue;
    charge.senderParentId = senderNode.ParentId();
    // A multiplier of exactly 1 is no attack, and neither is sending within one side, whatever the
    // multiplier.
    charge.isAttackMode = senderNode.Values().ValuesModifiers().AttackChargeValueModifier().FinalValue() > 1.0f &&
                                  !isSendBetweenSameParent
                              ? 1
                              : 0;
    // The map's stream never repeats an id; a packet read from a save may hold one already.
    MapManager* map = MapManager::Instance();
    do {
        charge.id = map != nullptr ? map->NextId() : engine::Random::Default().NewId();
    } while (HasChargeId(charge.id));
    if (nextSequence == kSequenceLimit) {
        // Renumber in send order; a line sends a billion packets only in a very long battle.
        std::vector<ConnectionCharge> ordered = ChargesCollection();
        // Numbers 5, 90 and 1000 become 0, 1 and 2, and the next packet gets 3. Packets are
        // matched by id, which works because ids do not repeat within a line.
        nextSequence = 0;
        for (const ConnectionCharge& listed : ordered) {
            for (int each = 0; each < kLanes; ++each) {
                for (LaneCharge& held : Lane(each)) {
                    if (held.id == listed.ID()) held.sequence = nextSequence;
                }
            }
            ++nextSequence;
        }
        // Once renumbered, a packet's number is no longer its index in the saved list, so the list
        // has to go.
        DropRestoredCharges();
    }
    charge.sequence = nextSequence++;
    // A new packet starts at its sender: behind every packet already in its lane.
    OwnLanes().Push(laneLine, lane, charge);
    if (parent != nullptr) parent->IncreaseActiveCharges();
}

// Settles two hostile packets and returns who is left as bits: 1 for the first, 2 for the second,
// 0 for neither. With 7 against 4 the first keeps 3, the second is reported as ended with its 4,
// and the result is 1. Erasing the ended ones is left to the caller, so both references stay valid
// in here.
int MapConnection::Meet(LaneCharge& first, LaneCharge& second, ChargeHitBuffers& buffers) {
    const int diff = first.chargeValue - second.chargeValue;
    if (diff > 0) {
        first.chargeValue = diff;
        buffers.hits.push_back({ChargeHit::Kind::ENDED, nullptr, second.chargeValue, second.senderParentId});
        return 1;
    }
    if (diff < 0) {
        second.chargeValue = -diff;
        buffers.hits.push_back({ChargeHit::Kind::ENDED, nullptr, first.chargeValue, first.senderParentId});
        return 2;
    }
    // Both end, the older (smaller id) first, as the one with the larger id settles it.
    const bool firstOlder = first.id < second.id;
    const LaneCharge& older = firstOlder ? first : second;
    const LaneCharge& younger = firstOlder ? second : first;
    buffers.hits.push_back({ChargeHit::Kind::ENDED, nullptr, older.chargeValue, older.senderParentId});
    buffers.hits.push_back({ChargeHit::Kind::ENDED, nullptr, younger.chargeValue, younger.senderParentId});
    return 0;
}

// Restores front-first order much like an insertion sort, comparing neighbours and stepping back
// after a change. It ends because a meeting shortens the lane and a swap removes one pair that was
// out of order.
void MapConnection::SettleLane(ChargeLanes& store, ChargeLanes::Line& line, int laneIndex, float reach,
                               ChargeHitBuffers& buffers) {
    // The lane was in order before the move; a packet faster than the one ahead may have closed
    // on it (hostile: they meet) or passed it (one side: they swap).
    std::uint32_t i = 1;
    while (i < line.count[laneIndex]) {
        // Fetched anew in every round, since an erase changes the lane.
        const ChargeLanes::Span lane = store.Lane(line, laneIndex);
        LaneCharge& ahead = lane[i - 1];
        LaneCharge& behind = lane[i];
        // A hostile packet that has already passed the one ahead gives a negative gap, so it meets
        // it here and is not swapped.
        if (ahead.senderParentId != behind.senderParentId && ahead.distance - behind.distance <= reach) {
            const int left = Meet(ahead, behind, buffers);
            // The later index goes first; erasing i - 1 before it would shift the packet meant by
            // i.
            if ((left & 2) == 0) store.Erase(line, laneIndex, i);
            if ((left & 1) == 0) store.Erase(line, laneIndex, i - 1);
            // With both gone, the packets now at i - 2 and i - 1 have become neighbours and have
            // not been compared yet.
            i = i > 1 ? i - 1 : 1;
            continue;
        }
        if (behind.distance > ahead.distance) {
            std::swap(ahead, behind);
            i = i > 1 ? i - 1 : 1;
            continue;
        }
        ++i;
    }
}

// Needs both lanes in order, so it runs after SettleLane. With length 10 and reach 0.5, packets at
// 6 and 4 add up to 10, above 9.5, and meet. If the foremost forward packet is too far from
// backward packet j, so is everything behind either of them, and the loop can stop.
void MapConnection::SettleFronts(ChargeLanes& store, ChargeLanes::Line& line, float reach, ChargeHitBuffers& buffers) {
    // Two packets coming towards each other are within reach once their distances from their
    // own ends add up to the line's length less the reach.
    const float closeAt = line.length - reach;
    std::uint32_t j = 0;
    while (j < line.count[1] && line.count[0] != 0 &&
           store.Lane(line, 0)[0].distance + store.Lane(line, 1)[j].distance >= closeAt) {
        bool backwardEnded = false;
        std::uint32_t i = 0;
        while (i < line.count[0]) {
            LaneCharge& forward = store.Lane(line, 0)[i];
            LaneCharge& backward = store.Lane(line, 1)[j];
            // Forward packets further back have flown less, so none of them can reach this one
            // either.
            if (forward.distance + backward.distance < closeAt) break;
            // Packets of one side fly through each other.
            if (forward.senderParentId == backward.senderParentId) {
                ++i;
                continue;
            }
            const int left = Meet(forward, backward, buffers);
            // After this erase, i already names the next forward packet, which the surviving
            // backward one faces in turn.
            if ((left & 1) == 0) store.Erase(line, 0, i);
            if ((left & 2) == 0) {
                store.Erase(line, 1, j);
                backwardEnded = true;
                break;
            }
        }
        // When the backward packet ended, the erase has moved the next one into place j.
        if (!backwardEnded) ++j;
    }
}

// Advances one line by a time step: move, settle meetings, then collect arrivals. Meetings come
// first, so a packet destroyed on the way does not also reach its target. The line must hold at
// least one packet, as the first of lane 1 is read when lane 0 is empty.
void MapConnection::MoveChargesAndFindHits(ChargeLanes& store, ChargeLanes::Line& line, float deltaTimeS,
                                           const ChargeCollisionRules& rules, ChargeHitBuffers& buffers) {
    // The saved positions stop being true as soon as anything moves.
    if (line.keepsRestored) line.connection->DropRestoredCharges();
    const float reach = rules.meetingDistance;
    bool oneSide = true;
    const int someSide =
        line.count[0] != 0 ? store.Lane(line, 0)[0].senderParentId : store.Lane(line, 1)[0].senderParentId;
    bool unordered = false;
    for (int laneIndex = 0; laneIndex < kLanes; ++laneIndex) {
        // The largest float lets the front packet pass the order check below.
        float previous = std::numeric_limits<float>::max();
        for (LaneCharge& charge : store.Lane(line, laneIndex)) {
            // A stopped packet keeps its distance but can still be met.
            if (charge.isStopped == 0) charge.distance += charge.moveSpeed * deltaTimeS;
            oneSide = oneSide && charge.senderParentId == someSide;
            unordered = unordered || charge.distance > previous;
            previous = charge.distance;
        }
    }
    if (!oneSide) {
        // This comes before the fronts, as it restores the order their early exits rely on.
        for (int laneIndex = 0; laneIndex < kLanes; ++laneIndex) SettleLane(store, line, laneIndex, reach, buffers);
        SettleFronts(store, line, reach, buffers);
    } else if (unordered) {
        // Nothing meets; only overtaking packets need their places swapped.
        for (int laneIndex = 0; laneIndex < kLanes; ++laneIndex) SettleLane(store, line, laneIndex, reach, buffers);
    }
    // What is left of the way to the target is the line's length less the distance flown.
    const float arriveFrom = line.length - rules.arrivalDistance;
    for (int laneIndex = 0; laneIndex < kLanes; ++laneIndex) {
        // Front-first order lets the count stop at the first packet still on its way. With length
        // 10 and an arrival distance of 0.5, packets at 9.8, 9.6 and 9.1 give two arrivals. They
        // are erased together after the loop, so the span is not read once the lane has changed.
        const ChargeLanes::Span lane = store.Lane(line, laneIndex);
        std::uint32_t arrived = 0;
        while (arrived < lane.size && lane[arrived].distance >= arriveFrom) {
            buffers.hits.push_back({ChargeHit::Kind::ARRIVAL, line.target[laneIndex], lane[arrived].chargeValue,
                                    lane[arrived].senderParentId});
            ++arrived;
        }
        if (arrived != 0) store.Erase(line, laneIndex, 0, arrived);
    }
}

// An id that is not the first node's gets the first node, even if it belongs to neither end.
MapNode* MapConnection::GetNodeOppositeTo(int nodeID) const {
    return nodeID == firstNodeId ? secondNodeReference : firstNodeReference;
}

// The second node is returned without a check, so the parent should own one of the ends. If it
// owns both, the first is returned.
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

// One handler serves both ends, so the position passed in is ignored and both are read from the
// nodes. The line is refreshed even without a drawing, because packets need its length.
void MapConnection::OnConnectedNodeMapPositionChanged(engine::Vector3) {
    RefreshLine();
    if (connectionVisualization == nullptr || firstNodeReference == nullptr || secondNodeReference == nullptr) return;
    connectionVisualization->SetPositions(firstNodeReference->MapPostion(),
                                          engine::Vector2::FromVector3(secondNodeReference->MapPostion()));
}

template <class Archive>
bool MapConnection::Fields(Archive& a) {
    if (!a.Field("firstNodeId", firstNodeId) || !a.Field("secondNodeId", secondNodeId) || !a.Field("id", id) ||
        !a.Field("isSpecialConnection", isSpecialConnection)) {
        return false;
    }
    // Reading fills the waiting list that Initialize later places. Writing lists the lanes in send
    // order, so a reload numbers the packets in the same sequence.
    if constexpr (Archive::kReading) {
        return a.Elements("chargesCollection", restoredCharges);
    } else {
        return a.Elements("chargesCollection", ChargesCollection());
    }
}

CORVANE_MEMENTO_FIELDS(MapConnection);

NodeParent* MapConnection::OwnerOf(const MapNode* node) const {
    return node != nullptr ? node->CachedParentReference() : nullptr;
}

// Works out start, length and direction and copies what the move pass needs to the lane line.
// Packet distances are left alone: when a node moves, a packet at distance 3 stays 3 from its
// sender, on the new line.
void MapConnection::RefreshLine() {
    if (firstNodeReference == nullptr || secondNodeReference == nullptr) return;
    lineStart = engine::Vector2::FromVector3(firstNodeReference->MapPostion());
    const engine::Vector2 axis = engine::Vector2::FromVector3(secondNodeReference->MapPostion()) - lineStart;
    lineLength = axis.Magnitude();
    lineUnit = axis.Normalized();
    if (laneStore != nullptr) {
        ChargeLanes::Line& line = laneStore->LineAt(laneLine);
        line.length = lineLength;
        line.target[0] = secondNodeReference;
        line.target[1] = firstNodeReference;
    }
}

// Ends only the events; the node pointers stay set.
void MapConnection::UnsubscribeFromNodes() {
    if (firstNodeReference != nullptr) {
        firstNodeReference->OnMapPositionChanged.Unsubscribe<&MapConnection::OnConnectedNodeMapPositionChanged>(this);
    }
    if (secondNodeReference != nullptr) {
        secondNodeReference->OnMapPositionChanged.Unsubscribe<&MapConnection::OnConnectedNodeMapPositionChanged>(this);
    }
}
