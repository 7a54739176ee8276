#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/MementoFields.h"
#include "simulation/NodeParent.h"

class ParentsManager;

// The sides' saved state. Made from a live manager it looks at the manager's own parents;
// read from a file it owns the parents it read.
class ParentsManagerMemento : public SaveLoadSystem::FieldsMemento<ParentsManagerMemento> {
public:
    static constexpr std::string_view kTypeName = "ParentsManagerMemento";

    ParentsManagerMemento() = default;
    ParentsManagerMemento(ParentsManagerMemento&&) noexcept = default;
    ParentsManagerMemento& operator=(ParentsManagerMemento&&) noexcept = default;

    void CreateMemento(IManager& sourceManager) override;
    void CreateMemento(const ParentsManager& sourceManager);

    const std::vector<NodeParent*>& ParentsCollectionSaved() const { return parentsCollectionSaved; }

    static constexpr bool kEmptiedByFailedRead = true;
    template <class Archive>
    bool Fields(Archive& a) {
        return a.Objects("parentsCollectionSaved", parentsCollectionSaved, ownedParents);
    }

private:
    std::vector<NodeParent*> parentsCollectionSaved;
    std::vector<std::unique_ptr<NodeParent>> ownedParents;
};
