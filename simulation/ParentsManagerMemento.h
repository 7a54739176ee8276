#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "simulation/NodeParent.h"

class ParentsManager;

// The sides' saved state. Made from a live manager it looks at the manager's own parents;
// read from a file it owns the parents it read.
class ParentsManagerMemento {
public:
    static constexpr std::string_view TYPE_NAME = "ParentsManagerMemento";

    ParentsManagerMemento() = default;
    ParentsManagerMemento(ParentsManagerMemento&&) noexcept = default;
    ParentsManagerMemento& operator=(ParentsManagerMemento&&) noexcept = default;

    void CreateMemento(const ParentsManager& sourceManager);

    const std::vector<NodeParent*>& ParentsCollectionSaved() const { return parentsCollectionSaved; }

    nlohmann::json ToJson() const;
    // False, with the memento left empty, when the record has another shape.
    bool FromJson(const nlohmann::json& json);

private:
    std::vector<NodeParent*> parentsCollectionSaved;
    std::vector<std::unique_ptr<NodeParent>> ownedParents;
};
