#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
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

    const std::vector<int>& NodesIdCollection() const { return nodesIdCollection; }
    // Replaces the owned node ids as they are, with no perks moved and no event: for loading,
    // before the perks are put on the nodes.
    void SetNodesIdCollection(std::vector<int> ids) { nodesIdCollection = std::move(ids); }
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
    int parentId;
    std::vector<int> nodesIdCollection;
    // Beside the ordered list, so that membership is answered without a scan.
    std::unordered_set<int> nodesIdSet;
    std::shared_ptr<ParentSettings> settings;
    std::shared_ptr<ParentValues> modifiersValues;
    OnNodesEmptyCalback OnNodesCollectionEmptyHandler;
    int activeCharges = 0;

    inline static AIActorRegistration aiRegistration_;
};
