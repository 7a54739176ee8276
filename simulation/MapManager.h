#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/IContentLoadable.h"
#include "common/SceneLabel.h"
#include "common/SingletonScenarioSaveableManager.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Vector3.h"
#include "simulation/ChargeCollisions.h"
#include "simulation/IdIndexedList.h"
#include "simulation/MapConnection.h"
#include "simulation/MapManagerMemento.h"
#include "simulation/MapNode.h"

class IBattleVisualizationFactory;
class NodeContentSettings;
class NodeParent;
class NodeProfileBase;

// The owner of the battle map: every node and connection. It builds and deletes them, sends
// charge, performs takeovers and, once per frame in the game scene while the clock counts,
// grows every node, moves every packet and then has each connection settle the packets that
// reached their targets or met. Drawings come from a factory the interface layer registers;
// without one the battle runs the same, with none.
class MapManager : public SingletonScenarioSaveableManager<MapManager, MapManagerMemento>,
                   public SaveLoadSystem::IContentLoadable {
public:
    static constexpr std::string_view kTypeName = "MapManager";

    // Whether the scenario clock counts; none installed means it does.
    using TimeCountingQuery = std::function<bool()>;
    // The game's scene-label notice, installed from above; none means the label is set by hand.
    using SceneLabelSource = std::function<engine::Event<SceneLabel>*()>;

    // The profiles the map uses: the live manager's, else the shipped ones.
    static const NodeContentSettings& GetNodeContentSettings();

    const IdIndexedList<MapNode>& MapNodesCollection() const { return mapNodesCollection; }
    const IdIndexedList<MapConnection>& MapConnectionsCollection() const { return mapConnectionsCollection; }
    IBattleVisualizationFactory* VisualizationFactory() const { return visualizationFactory; }
    // Drawings for nodes and connections made from now on; none for a battle without drawings.
    void SetVisualizationFactory(IBattleVisualizationFactory* factory) { visualizationFactory = factory; }
    void SetSceneLabelSource(SceneLabelSource source) { sceneLabelSource = std::move(source); }
    float ChargeSendPercentFactor() const { return chargeSendPercentFactor; }
    SceneLabel ActualScene() const { return actualScene; }
    void SetActualScene(SceneLabel scene) { actualScene = scene; }
    void SetTimeCountingQuery(TimeCountingQuery query) { isTimeCounting = std::move(query); }
    bool IsTimeCounting() const { return !isTimeCounting || isTimeCounting(); }
    // Profiles for this map; none means the shipped ones.
    void SetNodeContentSettings(const NodeContentSettings* settings) { nodeContentSettings = settings; }

    // The battle's own streams: ids for what the map makes, and the draws of the battle's
    // decisions. Both start again from the run's seed when a map is loaded or begun, so a seeded
    // battle plays the same whatever else drew from the game's random source before it.
    engine::IdStream& Ids() { return battleIds; }
    // The next id of the map's source (the stream, or the one given to DrawMapIdsFrom).
    int NextId() { return mapIdSource != nullptr ? mapIdSource->NewId() : battleIds.NextId(); }
    engine::Random& BattleRandom() { return battleRandom; }
    // The live map's decision source, else the game's.
    static engine::Random& DecisionRandom();
    void RestartBattleStreams();
    // Ids drawn from another source (still checked unique where they are made); none means
    // the map's stream. The scenario authoring tool keeps the ids of the committed files so.
    void DrawMapIdsFrom(engine::Random* source) { mapIdSource = source; }

    MapNode* GetNodeByID(int nodeId) const { return mapNodesCollection.Get(nodeId); }
    MapConnection* GetConnectionByID(int connectionId) const { return mapConnectionsCollection.Get(connectionId); }
    const ChargeLanes& ChargeLanesStore() const { return chargeLanes; }

    // Battle tick.
    void BattleTick(float deltaTimeS);
    void RefreshNodes(float deltaTimeMs);
    // Moves every packet, then settles the arrivals and meetings each connection found, in
    // connection order.
    void RefreshConnections(float deltaTimeS);

    // Sending charge.
    void SendChargeBetweenNodes(MapNode& sender, MapNode& reciverNode, float chargeFactorNormalized);
    void SendChargeBetweenNodesWithFactor(MapNode& sender, MapNode& reciverNode);
    void SetChargePercentFactor(float valuePercent) { chargeSendPercentFactor = valuePercent; }

    // Queries.
    bool CheckNodesHasConnection(const MapNode& firstNode, const MapNode& secondNode) const;
    MapConnection* TryGetNodesConnection(const MapNode& firstNode, const MapNode& secondNode) const;

    // Ownership.
    void TakeoverNodeBySenderNodeId(MapNode& node, int senderParentId, int restValue);
    void ChangeNodeParent(MapNode& node, NodeParent& newParent);

    // Buying a mode for a node with its own charge: the node must belong to the buyer, hold at
    // least the price and be in another mode. The price is taken after the switch, from the
    // charge as the new mode left it. False when nothing happened.
    bool TryBuyNodeMode(MapNode& node, const NodeProfileBase& profile, int buyerParentId);

    // Building.
    MapNode& CreateNode(engine::Vector3 position, NodeParent& parent);
    MapConnection& CreateNewMapConnection(MapNode& firstNode, MapNode& secondNode);

    // Deleting.
    void DeleteMapConnection(MapConnection& connection);
    void DeleteMapConnectionById(int connectionId);
    void DeleteMapNodeByID(int nodeId);

    // Scenario lifecycle.
    // The game manager's scene-label notice reaches OnSceneLabelChangedHandler through these.
    void AttachEvents() override;
    void DetachEvents() override;
    void CreateNewScenario() override;
    void LoadManager(MapManagerMemento& memento) override;
    void DeserializeNodesCollection(const std::vector<MapNode*>& savedNodesCollection);
    MapNode& CreateNode(NodeParent& parent, std::unique_ptr<MapNode> node);
    void DeserializeConnectionsCollection(const std::vector<MapConnection*>& connections);
    // Makes each side's node ids agree with the map, whose nodes name their owners: an id the
    // map does not hold, one listed already (by this side or another) and one of a node that
    // belongs to another side are dropped, and a node its side does not list is added to it,
    // each with one log line. Otherwise a side listing a node that is not there could never be
    // out, and the battle would not end.
    void ReconcileParentsNodesLists();
    void LoadContent() override;
    void UnloadContent() override;
    void OnSceneLabelChangedHandler(SceneLabel label) { actualScene = label; }
    MapManagerMemento CreateMemento() const;

    engine::Event<> OnMapNodeDeleted;
    // Raised with the owner's id when a node's suicide goes off; the in-game event hub listens.
    engine::Event<int> OnSuicideEffectUsed;

protected:
    void Update() override;

private:
    void InstallTakeoverHandler(MapNode& node);
    // A fresh id that no node and no connection of the map holds.
    int NewMapId();
    void SettleChargeHit(const ChargeHit& hit);
    // Takes out of the nodes' lists the connection ids that name no loaded connection, one that
    // does not end at the node, or one the list names already.
    void DropDanglingConnectionIds();
    // Nodes and connections leaving the map while packets are being settled are kept until
    // the pass ends: a handler up the stack may still be running in one of them.
    void Retire(std::unique_ptr<MapNode> node);
    void Retire(std::unique_ptr<MapConnection> connection);
    void Retire(IdIndexedList<MapConnection>& connections);
    void Retire(IdIndexedList<MapNode>& nodes);
    // The map's array takes the line's packets from now on.
    void AttachLanes(MapConnection& connection);
    void DetachAllLanes();
    void FreeRetired();

    IdIndexedList<MapNode> mapNodesCollection;
    IdIndexedList<MapConnection> mapConnectionsCollection;
    float chargeSendPercentFactor = 100.0f;
    SceneLabel actualScene = SceneLabel::NO_SET;
    TimeCountingQuery isTimeCounting;
    SceneLabelSource sceneLabelSource;
    engine::Event<SceneLabel>* subscribedSceneLabel = nullptr;
    const NodeContentSettings* nodeContentSettings = nullptr;
    IBattleVisualizationFactory* visualizationFactory = nullptr;

    engine::Random* mapIdSource = nullptr;
    engine::IdStream battleIds{engine::Random::Default().SeedValue()};
    engine::Random battleRandom{engine::Random::Default().SeedValue()};
    // Every line's packets, in line order.
    ChargeLanes chargeLanes;
    ChargeHitBuffers chargeHitBuffers;
    // Bumped by every change of the lists themselves, so a pass stops when the map it walks is gone.
    unsigned mapGeneration = 0;
    bool settlingCharges = false;
    std::vector<std::unique_ptr<MapNode>> retiredNodes;
    std::vector<std::unique_ptr<MapConnection>> retiredConnections;
};
