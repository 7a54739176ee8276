#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/MementoBase.h"
#include "simulation/NodeParent.h"

class ParentsManager;

// The sides' saved state. Made from a live manager it looks at the manager's own parents;
// read from a file it owns the parents it read.
class ParentsManagerMemento : public SaveLoadSystem::MementoBase {
public:
    static constexpr std::string_view kTypeName = "ParentsManagerMemento";

    ParentsManagerMemento() = default;
    ParentsManagerMemento(ParentsManagerMemento&&) noexcept = default;
    ParentsManagerMemento& operator=(ParentsManagerMemento&&) noexcept = default;

    void CreateMemento(IManager& sourceManager) override;
    void CreateMemento(const ParentsManager& sourceManager);

    const std::vector<NodeParent*>& ParentsCollectionSaved() const { return parentsCollectionSaved; }

    nlohmann::json ToJson() const override;
    // False, with the memento left empty, when the data has another shape.
    bool FromJson(SaveLoadSystem::MementoReader& data) override;

private:
    std::vector<NodeParent*> parentsCollectionSaved;
    std::vector<std::unique_ptr<NodeParent>> ownedParents;
};
