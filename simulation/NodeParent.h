#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/IIDEquatable.h"
#include "common/MementoReader.h"
#include "engine/core/Event.h"
#include "simulation/AIActorRegistration.h"
#include "simulation/ParentSettings.h"
#include "simulation/ParentValues.h"

class MapNode;

// A side of the battle: its node ids, colours and perks. It imposes its perks on every node it
// owns, counts its packets in flight and reports itself out when it has neither.
class NodeParent : public IIDEquatable, public ICleanable {
public:
    using OnNodesEmptyCalback = std::function<void(NodeParent&)>;

    NodeParent();
    explicit NodeParent(int id);
    // Shares the source's settings and perk values; copies its node ids.
    NodeParent(const NodeParent& source);
    NodeParent& operator=(const NodeParent&) = delete;
    ~NodeParent() override = default;

    int ID() const override { return parentId; }
    bool IDEqual(int otherId) const override { return otherId == parentId; }
    void CleanData() override;
    virtual NodeParent* AIActor() { return this; }
    // Through the installed registration (the game root installs the AI's); a neutral parent,
    // or one without an engine, has no AI.
    virtual void RegisterAIActor();
    virtual void UnregisterAIActor();
    static void SetAIActorRegistration(AIActorRegistration registration);
    virtual void Initialize(OnNodesEmptyCalback onNodesEmpty);

    // The owned node ids in the order they came.
    const std::vector<int>& NodesIdCollection() const {
        DropRemovedNodeIds();
        return nodesIdCollection;
    }
    // Replaces the owned node ids as they are, with no perks moved and no event: for loading,
    // before the perks are put on the nodes.
    void SetNodesIdCollection(std::vector<int> ids);
    ParentSettings& Settings() { return *settings; }
    const ParentSettings& Settings() const { return *settings; }
    ParentValues& ModifiersValues() { return *modifiersValues; }
    const ParentValues& ModifiersValues() const { return *modifiersValues; }
    const std::shared_ptr<ParentValues>& SharedModifiersValues() const { return modifiersValues; }
    void SetModifiersValues(std::shared_ptr<ParentValues> values);
    int ActiveCharges() const { return activeCharges; }

    void AddNode(MapNode& node);
    void RemoveNode(MapNode& node);
    void IncreaseActiveCharges() { ++activeCharges; }
    void DecreaseActiveCharges();
    void CheckParentLoose();
    std::vector<MapNode*> GetMapNodesReferences() const;
    bool IsPlayerOrNeutralParent() const;
    bool IsNeutralParent() const;

    engine::Event<MapNode&> OnNodeAdded;
    engine::Event<MapNode&> OnNodeRemoved;

    // The saved fields; a parent read from them is a plain one.
    template <class Archive>
    bool Fields(Archive& a);

protected:
    // Perks onto every owned node; speed perks onto its entries on those nodes' connections.
    void InitializeNodes();

private:
    // Counts the list again from its ids.
    void CountNodeIds();
    // Takes out of the list the first listing of each id removed since the last read, in one
    // pass: a node lost costs no search of a long list then.
    void DropRemovedNodeIds() const;

    int parentId;
    mutable std::vector<int> nodesIdCollection;
    // Beside the ordered list, so that membership is answered without a scan: how many times
    // each id is listed (more than once only as a damaged save listed it) and how many in all,
    // not counting the removed ones still waiting in the list.
    std::unordered_map<int, int> nodesIdCount;
    std::size_t nodesOwned = 0;
    mutable std::vector<int> removedNodeIds;
    mutable std::vector<char> removedNodeIdsTaken;
    std::shared_ptr<ParentSettings> settings;
    std::shared_ptr<ParentValues> modifiersValues;
    OnNodesEmptyCalback OnNodesCollectionEmptyHandler;
    int activeCharges = 0;

    inline static AIActorRegistration aiRegistration_;
};
