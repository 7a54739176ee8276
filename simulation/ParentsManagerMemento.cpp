/*
 * Captures the manager's parents as plain pointers for saving, or rebuilds them from JSON into
 * owned objects. Both routes fill the same pointer list, which is what ToJson and the manager's
 * loading read.
 */
#include "simulation/ParentsManagerMemento.h"

#include "simulation/MementoLists.h"
#include "simulation/ParentsManager.h"

void ParentsManagerMemento::CreateMemento(IManager& sourceManager) {
    // A manager of another type leaves the memento as it was.
    if (const auto* parents = dynamic_cast<const ParentsManager*>(&sourceManager)) CreateMemento(*parents);
}

void ParentsManagerMemento::CreateMemento(const ParentsManager& sourceManager) {
    ownedParents.clear();
    parentsCollectionSaved.clear();
    for (const auto& parent : sourceManager.ParentsCollection()) parentsCollectionSaved.push_back(parent.get());
}

nlohmann::json ParentsManagerMemento::ToJson() const {
    nlohmann::json parents = nlohmann::json::array();
    for (const NodeParent* parent : parentsCollectionSaved) parents.push_back(parent->ToJson());
    return nlohmann::json{{"parentsCollectionSaved", parents}};
}

bool ParentsManagerMemento::FromJson(SaveLoadSystem::MementoReader& data) {
    *this = ParentsManagerMemento{};
    // Elements gather in a separate memento, so a failure partway leaves this one empty.
    ParentsManagerMemento read;
    const bool ok = ReadObjectList(data, "parentsCollectionSaved", [&](SaveLoadSystem::MementoReader& element) {
        std::unique_ptr<NodeParent> parent = NodeParent::FromJson(element);
        if (!parent) return false;
        // The raw pointer is taken before the move empties parent; the object's address stays
        // valid.
        read.parentsCollectionSaved.push_back(parent.get());
        read.ownedParents.push_back(std::move(parent));
        return true;
    });
    if (ok) *this = std::move(read);
    return ok;
}
