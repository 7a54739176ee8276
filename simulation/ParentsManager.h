#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "common/IContentLoadable.h"
#include "common/SingletonScenarioSaveableManager.h"
#include "engine/core/Event.h"
#include "simulation/IdIndexedList.h"
#include "simulation/NodeParent.h"
#include "simulation/ParentsManagerMemento.h"

class MapNode;

// The sides of the current scenario, in scenario order: builds the default pair, lets the
// editor add and remove computer sides, moves nodes between sides for the map, saves the list
// and, at battle start, initialises every side with the report of a side that is out.
class ParentsManager : public SingletonScenarioSaveableManager<ParentsManager, ParentsManagerMemento>,
                       public SaveLoadSystem::IContentLoadable {
public:
    static constexpr std::string_view kTypeName = "ParentsManager";
    // Told when a side has no node and no packet left: the game-over check.
    using ParentOutReport = NodeParent::OnNodesEmptyCalback;

    const IdIndexedList<NodeParent>& ParentsCollection() const { return parentsCollection; }
    NodeParent* GetParentByID(int parentId) const { return parentsCollection.Get(parentId); }
    // The game events hub installs its game-over check here; until then nobody is told.
    void SetParentOutReport(ParentOutReport report) { parentOutReport = std::move(report); }

    std::vector<int> GetParentsIds() const;
    std::vector<MapNode*> GetAllParentsNodesExceptNeutral(int exceptId) const;
    int GetAllParentsNodesCountExceptNeutral(int exceptId) const;

    void AddNodeToParent(int parentID, MapNode& node);
    void DeleteNodeFromParentByID(int parentID, MapNode& node);
    void SwapNodeParents(int oldParentID, int newParentID, MapNode& node);

    void CreateNewParent();
    void TryRemoveParent(int id);

    void CreateNewScenario() override;
    void LoadManager(ParentsManagerMemento& memento) override;
    void DeserializeParentsCollection(const std::vector<NodeParent*>& parentsSaved);
    void LoadContent() override;
    void UnloadContent() override;
    ParentsManagerMemento CreateMemento() const;

    engine::Event<> OnParentsCollectionChanged;

private:
    void CleanAllParents();

    IdIndexedList<NodeParent> parentsCollection;
    ParentOutReport parentOutReport;
};
