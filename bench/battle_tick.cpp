// Cost of one battle frame, beside a plain flat model of the same frame run on the same map in
// the same process. Two maps on a grid of nodes six units apart (about one and a half
// connections per node), with ten packets in flight per node, at 100, 1 000, 10 000 and 100 000
// nodes:
// - steady: one side holds every node; each frame sends as many packets as arrive, so every
//   node grows and packets fly and arrive every frame, and nothing meets;
// - harsh: two sides in stripes two columns wide and a third of the nodes kept in modes, so
//   packets also meet and nodes change hands every frame.
// Each is measured three ways: the whole frame (sends, modes bought back, the engine's Tick),
// the nodes alone (growth) and the packets alone (sends, motion, arrivals, meetings).
//
// The flat model below keeps nodes of a few dozen bytes in one array and a packet as its
// distance along its line, and plays the same rules (grid, speed, sends per frame, growth,
// arrivals, meetings, captures, mode purchases) on the same plan. Its frame and the game's
// alternate, each timed on its own; `game_to_flat` is the game's time over the flat one. So
// that the ratio is honest, both count what a frame did, the game's counted from outside (the
// map compared before and after a frame): arrivals, meetings and captures per frame of each
// stand side by side, and a run whose counts differ by more than a few percent fails.

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/Constants.h"
#include "common/NodeModeType.h"
#include "simulation/NodeContentSettings.h"
#include "tests/support/BattleCensus.h"
#include "tests/support/HarshBattle.h"

namespace {

constexpr float kFrameS = BattleGridPlan::kFrameS;
constexpr float kFrameMs = kFrameS * Constants::SECONDS_TO_MILI_FACTOR;

// What a node of one owner in one mode grows to and how fast, read from the game's nodes and
// mode profiles: the flat model plays the game's numbers, not numbers of its own.
struct FlatNodeRules {
    int chargeLimit = 0;
    int shieldsLimit = 0;
    float chargePeriodMs = 0.0f;
    float shieldsPeriodMs = 0.0f;
    float attackMultiplier = 1.0f;
    int price = 0;
    bool known = false;
};

constexpr int kFlatOwners = 4;
constexpr int kFlatModes = 10;
using FlatRulesTable = std::array<std::array<FlatNodeRules, kFlatModes>, kFlatOwners>;

int ModeIndex(NodeModeType mode) { return static_cast<int>(mode); }

// Every node of the game's map tells the rules of its owner and mode; nodes in the plain modes
// without a mode of their own (default, normal) stand for both.
bool ReadFlatRules(const GridBattle& game, FlatRulesTable& table, std::string& why) {
    const NodeContentSettings& profiles = MapManager::GetNodeContentSettings();
    for (const MapNode* node : game.nodes) {
        const NodeValues& values = node->Values();
        const NodeModeType mode = values.ProfileModeType();
        const NodeProfileBase* profile = profiles.GetNodeProfileByModeType(mode);
        if (node->ParentId() < 0 || node->ParentId() >= kFlatOwners || profile == nullptr) {
            why = "a node of an owner or mode the flat model does not know";
            return false;
        }
        FlatNodeRules rules;
        rules.chargeLimit = values.GetChargeMaxValue();
        rules.shieldsLimit = values.GetShieldsMaxValue();
        rules.chargePeriodMs =
            values.ValuesModifiers().ChargeRegenerationMsModifier().FinalValue() + profile->Values().ChargeDelayMs();
        rules.shieldsPeriodMs = values.ValuesModifiers().ShieldsRegenerationMsModifier().FinalValue() +
                                profile->Values().ShieldsRegenerationDelayMs();
        rules.attackMultiplier = values.ValuesModifiers().AttackChargeValueModifier().FinalValue();
        rules.price = profile->ProfileCost().ChargeCost();
        rules.known = true;
        FlatNodeRules& slot =
            table[static_cast<std::size_t>(node->ParentId())][static_cast<std::size_t>(ModeIndex(mode))];
        if (slot.known &&
            (slot.chargeLimit != rules.chargeLimit || slot.shieldsLimit != rules.shieldsLimit ||
             slot.chargePeriodMs != rules.chargePeriodMs || slot.attackMultiplier != rules.attackMultiplier)) {
            why = "two nodes of one owner and mode grow differently: the flat model cannot play this map";
            return false;
        }
        slot = rules;
    }
    for (auto& owner : table) {
        FlatNodeRules& plain = owner[static_cast<std::size_t>(ModeIndex(NodeModeType::DEFAULT))];
        FlatNodeRules& normal = owner[static_cast<std::size_t>(ModeIndex(NodeModeType::NORMAL))];
        if (!normal.known) normal = plain;
        if (!plain.known) plain = normal;
    }
    // A captured node falls back to the normal mode: it must grow as the plain nodes do.
    const NodeProfileBase* plainProfile = profiles.GetNodeProfileByModeType(NodeModeType::DEFAULT);
    const NodeProfileBase* normalProfile = profiles.GetNodeProfileByModeType(NodeModeType::NORMAL);
    if (plainProfile == nullptr || normalProfile == nullptr ||
        plainProfile->Values().ChargeLimit() != normalProfile->Values().ChargeLimit() ||
        plainProfile->Values().ShieldsLimit() != normalProfile->Values().ShieldsLimit() ||
        plainProfile->Values().ChargeDelayMs() != normalProfile->Values().ChargeDelayMs() ||
        plainProfile->Values().ShieldsRegenerationDelayMs() != normalProfile->Values().ShieldsRegenerationDelayMs()) {
        why = "the normal and default modes differ: the flat model plays them as one";
        return false;
    }
    for (int index : game.plan.modeNodes) {
        const BattleGridPlan::Node& planned = game.plan.nodes[static_cast<std::size_t>(index)];
        for (std::size_t owner = 1; owner < 3; ++owner) {
            FlatNodeRules& rules = table[owner][static_cast<std::size_t>(ModeIndex(planned.mode))];
            if (!rules.known) {
                why = "no node of an owner in one of the plan's modes to read its rules from";
                return false;
            }
        }
    }
    return true;
}

// The same frame, written plainly: nodes in one array, each line a pair of lists of packets
// ordered along it (the front first), a packet its distance from its sender, its charge and its
// owner.
class FlatBattle {
public:
    struct Counts {
        long sends = 0;
        long arrivals = 0;
        long meetings = 0;
        long captures = 0;
    };

    FlatBattle(const BattleGridPlan& plan, const FlatRulesTable& rulesTable) : plan_(plan), rules_(rulesTable) {
        for (const BattleGridPlan::Node& planned : plan.nodes) {
            Node node;
            node.owner = static_cast<std::int8_t>(planned.owner);
            node.keptMode = static_cast<std::int8_t>(ModeIndex(planned.mode));
            SetMode(node, ModeIndex(NodeModeType::DEFAULT));
            node.charge = std::clamp(BattleGridPlan::kStartCharge, 0, node.chargeLimit);
            nodes_.push_back(node);
        }
        for (const auto& [first, second] : plan.lanes) {
            Line line;
            line.first = first;
            line.second = second;
            const float dx =
                plan.nodes[static_cast<std::size_t>(second)].x - plan.nodes[static_cast<std::size_t>(first)].x;
            const float dy =
                plan.nodes[static_cast<std::size_t>(second)].y - plan.nodes[static_cast<std::size_t>(first)].y;
            line.length = std::sqrt(dx * dx + dy * dy);
            line.toSecond.reserve(16);
            line.toFirst.reserve(16);
            lines_.push_back(std::move(line));
        }
        for (int index : plan.modeNodes) BuyMode(nodes_[static_cast<std::size_t>(index)]);
        for (int i = 0; i < plan.warmUpFrames; ++i) Frame();
        counts = {};
    }

    void Send() {
        for (int i = 0; i < plan_.sendsPerFrame; ++i) {
            Line& line = lines_[nextLane_];
            const int from = flip_ ? line.second : line.first;
            const int to = flip_ ? line.first : line.second;
            Node& sender = nodes_[static_cast<std::size_t>(from)];
            int value = static_cast<int>(std::floor(static_cast<float>(sender.charge) * BattleGridPlan::kSendShare));
            sender.charge = std::clamp(sender.charge - value, 0, sender.chargeLimit);
            if (sender.owner != nodes_[static_cast<std::size_t>(to)].owner) {
                value = static_cast<int>(sender.attack * static_cast<float>(value));
            }
            if (value > 0) {
                (flip_ ? line.toFirst : line.toSecond).push_back({0.0f, value, sender.owner});
                ++counts.sends;
            }
            if (++nextLane_ == lines_.size()) {
                nextLane_ = 0;
                flip_ = !flip_;
            }
        }
    }
    void KeepModes() {
        for (int i = 0; i < plan_.modeChecksPerFrame; ++i) {
            BuyMode(nodes_[static_cast<std::size_t>(plan_.modeNodes[nextMode_])]);
            if (++nextMode_ == plan_.modeNodes.size()) nextMode_ = 0;
        }
    }
    void Supply() {
        for (int i = 0; i < plan_.suppliesPerFrame; ++i) {
            Node& node = nodes_[nextSupply_];
            node.charge = std::clamp(BattleGridPlan::kStartCharge, 0, node.chargeLimit);
            if (++nextSupply_ == nodes_.size()) nextSupply_ = 0;
        }
    }
    void Grow(float deltaMs) {
        for (Node& node : nodes_) {
            node.chargeClock += deltaMs;
            if (node.chargeClock >= node.chargePeriodMs) {
                node.charge = std::clamp(node.charge + 1, 0, node.chargeLimit);
                node.chargeClock = 0.0f;
            }
            node.shieldsClock += deltaMs;
            if (node.shieldsClock >= node.shieldsPeriodMs) {
                node.shields = std::clamp(node.shields + 1, 0, node.shieldsLimit);
                node.shieldsClock = 0.0f;
            }
        }
    }
    void Fly(float deltaS) {
        const float step = Constants::CONNECTION_SPEED_BASE * deltaS;
        const float meeting = ChargeCollisionRules::DEFAULT_MEETING_DISTANCE;
        const float reach = ChargeCollisionRules::DEFAULT_ARRIVAL_DISTANCE;
        for (Line& line : lines_) {
            if (line.toSecond.empty() && line.toFirst.empty()) continue;
            for (Packet& packet : line.toSecond) packet.distance += step;
            for (Packet& packet : line.toFirst) packet.distance += step;
            bool ended = false;
            // Meetings: a packet on its way to the second end against the hostile packets coming
            // the other way that it has reached; the fronts of both lists meet first.
            if (!line.toFirst.empty()) {
                for (Packet& going : line.toSecond) {
                    if (going.distance + meeting < line.length - line.toFirst.front().distance) break;
                    for (Packet& coming : line.toFirst) {
                        if (going.value <= 0) break;
                        if (coming.value <= 0 || coming.owner == going.owner) continue;
                        if (line.length - coming.distance > going.distance + meeting) break;
                        ++counts.meetings;
                        ended = true;
                        const int least = std::min(going.value, coming.value);
                        going.value -= least;
                        coming.value -= least;
                    }
                }
            }
            // Arrivals at both ends, from the fronts.
            for (Packet& packet : line.toSecond) {
                if (packet.distance < line.length - reach) break;
                if (packet.value > 0) Arrive(nodes_[static_cast<std::size_t>(line.second)], packet);
                packet.value = 0;
                ended = true;
            }
            for (Packet& packet : line.toFirst) {
                if (packet.distance < line.length - reach) break;
                if (packet.value > 0) Arrive(nodes_[static_cast<std::size_t>(line.first)], packet);
                packet.value = 0;
                ended = true;
            }
            if (ended) {
                std::erase_if(line.toSecond, [](const Packet& packet) { return packet.value <= 0; });
                std::erase_if(line.toFirst, [](const Packet& packet) { return packet.value <= 0; });
            }
        }
    }
    void Frame() {
        Send();
        KeepModes();
        Supply();
        Grow(kFrameMs);
        Fly(kFrameS);
    }

    int OwnerOf(std::size_t node) const { return nodes_[node].owner; }
    std::size_t NodeCount() const { return nodes_.size(); }
    long PacketsInFlight() const {
        long count = 0;
        for (const Line& line : lines_) count += static_cast<long>(line.toSecond.size() + line.toFirst.size());
        return count;
    }

    Counts counts;

private:
    struct Node {
        int charge = 0;
        int shields = 0;
        int chargeLimit = 0;
        int shieldsLimit = 0;
        float chargePeriodMs = 0.0f;
        float shieldsPeriodMs = 0.0f;
        float chargeClock = 0.0f;
        float shieldsClock = 0.0f;
        float attack = 1.0f;
        std::int8_t owner = 0;
        std::int8_t mode = 0;
        std::int8_t keptMode = 0;
    };
    struct Packet {
        float distance = 0.0f;
        int value = 0;
        std::int8_t owner = 0;
    };
    struct Line {
        int first = 0;
        int second = 0;
        float length = 0.0f;
        std::vector<Packet> toSecond;
        std::vector<Packet> toFirst;
    };

    void SetMode(Node& node, int mode) {
        const FlatNodeRules& rules = rules_[static_cast<std::size_t>(node.owner)][static_cast<std::size_t>(mode)];
        node.mode = static_cast<std::int8_t>(mode);
        node.chargeLimit = rules.chargeLimit;
        node.shieldsLimit = rules.shieldsLimit;
        node.chargePeriodMs = rules.chargePeriodMs;
        node.shieldsPeriodMs = rules.shieldsPeriodMs;
        node.attack = rules.attackMultiplier;
        node.shields = std::clamp(node.shields, 0, node.shieldsLimit);
        node.charge = std::clamp(node.charge, 0, node.chargeLimit);
    }
    void BuyMode(Node& node) {
        if (node.mode == node.keptMode) return;
        const int price = rules_[static_cast<std::size_t>(node.owner)][static_cast<std::size_t>(node.keptMode)].price;
        if (node.charge < price) return;
        SetMode(node, node.keptMode);
        node.charge = std::clamp(node.charge - price, 0, node.chargeLimit);
    }
    void Arrive(Node& node, const Packet& packet) {
        ++counts.arrivals;
        if (packet.owner == node.owner) {
            node.charge = std::clamp(node.charge + packet.value, 0, node.chargeLimit);
            return;
        }
        if (node.charge + node.shields > packet.value) {
            const int shieldsBefore = node.shields;
            node.shields = packet.value >= shieldsBefore ? 0 : shieldsBefore - packet.value;
            node.charge = std::clamp(shieldsBefore + node.charge - packet.value - node.shields, 0, node.chargeLimit);
            return;
        }
        ++counts.captures;
        const int rest = packet.value - node.shields - node.charge;
        node.owner = packet.owner;
        SetMode(node, ModeIndex(NodeModeType::NORMAL));
        node.charge = std::clamp(rest, 0, node.chargeLimit);
        node.shields = 0;
    }

    const BattleGridPlan& plan_;
    const FlatRulesTable& rules_;
    std::vector<Node> nodes_;
    std::vector<Line> lines_;
    std::size_t nextLane_ = 0;
    std::size_t nextMode_ = 0;
    std::size_t nextSupply_ = 0;
    bool flip_ = false;
};

enum class MapKind { STEADY, HARSH };
enum class Part { FRAME, NODES, PACKETS };

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Whether two per-frame counts agree: within 5 %, or within a count or two for rare events.
bool CountsAgree(double game, double flat, double slack) {
    return std::abs(game - flat) <= std::max(slack, 0.05 * std::max(game, flat));
}

void Measure(benchmark::State& state, MapKind kind, Part part) {
    const int nodeCount = static_cast<int>(state.range(0));
    const int packetTarget = nodeCount * 10;
    BattleGridPlan plan = kind == MapKind::STEADY ? BattleGridPlan::Steady(nodeCount, packetTarget)
                                                  : BattleGridPlan::Harsh(nodeCount, packetTarget);
    auto game = std::make_unique<GridBattle>(plan);
    MapManager& map = *game->battle.map;
    FlatRulesTable rulesTable{};
    std::string why;
    if (!ReadFlatRules(*game, rulesTable, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    auto flat = std::make_unique<FlatBattle>(game->plan, rulesTable);

    // What a frame does, counted over the same number of frames for both; the game's from outside.
    const int censusFrames = nodeCount >= 100000 ? 10 : 60;
    BattleCensus census;
    BattleCensus::Counts gameCounts;
    // Captures as the census sees them: nodes whose owner differs after the frame (a node taken
    // and taken back within one frame counts none).
    long flatOwnerChanges = 0;
    std::vector<int> flatOwners(flat->NodeCount());
    for (int i = 0; i < censusFrames; ++i) {
        game->Send();
        game->KeepModes();
        game->Supply();
        census.Before(map);
        game->battle.engine.Tick();
        const BattleCensus::Counts frame = census.After(map, kFrameS);
        gameCounts.arrivals += frame.arrivals;
        gameCounts.meetings += frame.meetings;
        gameCounts.captures += frame.captures;
        gameCounts.packets = frame.packets;
        for (std::size_t n = 0; n < flatOwners.size(); ++n) flatOwners[n] = flat->OwnerOf(n);
        flat->Frame();
        for (std::size_t n = 0; n < flatOwners.size(); ++n) flatOwnerChanges += flatOwners[n] != flat->OwnerOf(n);
    }
    const FlatBattle::Counts flatCounts = flat->counts;
    const auto perFrame = [censusFrames](double total) { return total / censusFrames; };

    const int packetsBefore = game->battle.ChargesInFlight();
    double gameSeconds = 0.0;
    double flatSeconds = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        switch (part) {
            case Part::FRAME: game->Frame(); break;
            case Part::NODES: map.RefreshNodes(kFrameMs); break;
            case Part::PACKETS:
                game->Send();
                game->KeepModes();
                game->Supply();
                map.RefreshConnections(kFrameS);
                break;
        }
        gameSeconds += Seconds(start);
        start = std::chrono::steady_clock::now();
        switch (part) {
            case Part::FRAME: flat->Frame(); break;
            case Part::NODES: flat->Grow(kFrameMs); break;
            case Part::PACKETS:
                flat->Send();
                flat->KeepModes();
                flat->Supply();
                flat->Fly(kFrameS);
                break;
        }
        flatSeconds += Seconds(start);
    }
    const double iterations = static_cast<double>(state.iterations());
    const int packets = game->battle.ChargesInFlight();
    state.counters["nodes"] = nodeCount;
    state.counters["connections"] = static_cast<double>(map.MapConnectionsCollection().Size());
    state.counters["packets"] = packets;
    state.counters["flat_packets"] = static_cast<double>(flat->PacketsInFlight());
    state.counters["sends"] = plan.sendsPerFrame;
    state.counters["arrivals"] = perFrame(gameCounts.arrivals);
    state.counters["flat_arrivals"] = perFrame(static_cast<double>(flatCounts.arrivals));
    state.counters["meetings"] = perFrame(gameCounts.meetings);
    state.counters["flat_meetings"] = perFrame(static_cast<double>(flatCounts.meetings));
    state.counters["captures"] = perFrame(gameCounts.captures);
    state.counters["flat_captures"] = perFrame(static_cast<double>(flatOwnerChanges));
    state.counters["flat_capture_events"] = perFrame(static_cast<double>(flatCounts.captures));
    state.counters["game_us"] = gameSeconds / iterations * 1e6;
    state.counters["flat_us"] = flatSeconds / iterations * 1e6;
    state.counters["game_to_flat"] = flatSeconds > 0.0 ? gameSeconds / flatSeconds : 0.0;
    state.counters["ns_per_node_packet"] = gameSeconds / iterations * 1e9 / (nodeCount + std::max(packets, 1));
    if (std::abs(packets - packetsBefore) > packetsBefore / 4 + 10) {
        state.SkipWithError("the number of packets in flight drifted: the battle was not steady");
    } else if (!CountsAgree(perFrame(gameCounts.arrivals), perFrame(static_cast<double>(flatCounts.arrivals)), 2.0) ||
               !CountsAgree(perFrame(gameCounts.meetings), perFrame(static_cast<double>(flatCounts.meetings)), 2.0) ||
               !CountsAgree(perFrame(gameCounts.captures), perFrame(static_cast<double>(flatOwnerChanges)), 2.0)) {
        state.SkipWithError(
            "the flat model's arrivals, meetings or captures differ from the game's: not the same frame");
    }
}

void BM_SteadyFrame(benchmark::State& state) { Measure(state, MapKind::STEADY, Part::FRAME); }
void BM_SteadyNodes(benchmark::State& state) { Measure(state, MapKind::STEADY, Part::NODES); }
void BM_SteadyPackets(benchmark::State& state) { Measure(state, MapKind::STEADY, Part::PACKETS); }
void BM_HarshFrame(benchmark::State& state) { Measure(state, MapKind::HARSH, Part::FRAME); }
void BM_HarshNodes(benchmark::State& state) { Measure(state, MapKind::HARSH, Part::NODES); }
void BM_HarshPackets(benchmark::State& state) { Measure(state, MapKind::HARSH, Part::PACKETS); }

void Maps(benchmark::internal::Benchmark* benchmark) {
    // Nodes; ten packets in flight per node.
    benchmark->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);
    benchmark->Iterations(300)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_SteadyFrame)->Apply(Maps);
BENCHMARK(BM_HarshFrame)->Apply(Maps);
BENCHMARK(BM_SteadyNodes)->Apply(Maps);
BENCHMARK(BM_HarshNodes)->Apply(Maps);
BENCHMARK(BM_SteadyPackets)->Apply(Maps);
BENCHMARK(BM_HarshPackets)->Apply(Maps);

}  // namespace

BENCHMARK_MAIN();
