#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/SceneLabel.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "gameroot/GameLinks.h"
#include "simulation/MapManager.h"
#include "simulation/NodeParent.h"
#include "simulation/ParentsFactory.h"
#include "simulation/ParentsManager.h"
#include "ui/battle/BattleVisualizationFactory.h"
#include "ui/battle/BattleVisualizationTemplates.h"

// A battle in a few lines: an engine with the two managers (and, when asked for, the battle
// drawings; the links between the layers are installed, so that an AI manager added beside
// them plays), nodes and connections built the way the editor builds them, and a battle start
// that goes through the real load path (both mementos written to JSON, read back, loaded,
// content loaded).
//
//   BattleFixture battle;
//   int a = battle.AddNode(1, 0, 0, 20), b = battle.AddNode(2, 4, 0, 5);
//   battle.Connect(a, b);
//   battle.StartBattle();
//   battle.map->SendChargeBetweenNodes(battle.Node(a), battle.Node(b), 1.0f);
//   battle.Frames(60);
//
// Nodes are named by their position in the map's list, which survives the reload.
class BattleFixture {
public:
    enum class Drawings { NONE, BATTLE };

    explicit BattleFixture(int computerParents = 2, Drawings drawings = Drawings::NONE) {
        engine::Random::Default().Seed(20240611u);
        GameLinks::Install();
        engine::Object* managers = engine.CreateObject("Managers");
        parents = managers->AddComponent<ParentsManager>();
        map = managers->AddComponent<MapManager>();
        if (drawings == Drawings::BATTLE) {
            BattleVisualizationTemplates::Register(engine.GetTemplates());
            managers->AddComponent<BattleVisualizationFactory>()->RegisterWith(*map);
        }
        map->SetActualScene(SceneLabel::GAME);
        parents->CreateNewScenario();
        for (int i = 0; i < computerParents; ++i) parents->CreateNewParent();
        parents->SetParentOutReport([this](NodeParent& parent) { outReports.push_back(parent.ID()); });
    }

    NodeParent& Parent(int id) const { return *parents->GetParentByID(id); }
    MapNode& Node(int index) const { return map->MapNodesCollection()[static_cast<std::size_t>(index)]; }
    int NodeCount() const { return static_cast<int>(map->MapNodesCollection().Size()); }

    // A node of the parent at (x, y) with the given charge; returns its index.
    int AddNode(int parentId, float x, float y, int charge = 10, int shields = 0) {
        MapNode& node = map->CreateNode({x, y, 0.0f}, Parent(parentId));
        parents->AddNodeToParent(parentId, node);
        node.Values().SetChargeValue(charge);
        node.Values().SetShieldsValue(shields);
        return NodeCount() - 1;
    }

    MapConnection& Connect(int first, int second) { return map->CreateNewMapConnection(Node(first), Node(second)); }

    // Save, unload, load and start, as a scene change into the battle does.
    void StartBattle() {
        nlohmann::json parentsSaved = parents->CreateMemento().ToJson();
        nlohmann::json mapSaved = map->CreateMemento().ToJson();
        ReloadFrom(parentsSaved, mapSaved);
    }

    void ReloadFrom(const nlohmann::json& parentsSaved, const nlohmann::json& mapSaved) {
        map->UnloadContent();
        parents->UnloadContent();
        ParentsManagerMemento parentsMemento;
        MapManagerMemento mapMemento;
        SaveLoadSystem::MementoReader parentsReader(parentsSaved);
        SaveLoadSystem::MementoReader mapReader(mapSaved);
        parentsLoaded = parentsMemento.FromJson(parentsReader);
        mapLoaded = mapMemento.FromJson(mapReader);
        if (!mapLoaded || !parentsLoaded) readFailure = mapReader.Why() + parentsReader.Why();
        parents->LoadManager(parentsMemento);
        map->LoadManager(mapMemento);
        map->LoadContent();
        parents->LoadContent();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Tick();
    }

    // Frames until the predicate holds (at most `limit`); returns whether it did.
    template <class Predicate>
    bool FramesUntil(Predicate predicate, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (predicate()) return true;
            engine.Tick();
        }
        return predicate();
    }

    int ChargesInFlight() const {
        int count = 0;
        for (const auto& connection : map->MapConnectionsCollection()) {
            count += static_cast<int>(connection->ChargesCollection().size());
        }
        return count;
    }

    std::vector<int> outReports;
    bool parentsLoaded = false;
    bool mapLoaded = false;
    std::string readFailure;
    engine::Engine engine;
    ParentsManager* parents = nullptr;
    MapManager* map = nullptr;
};
