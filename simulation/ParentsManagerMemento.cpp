/*
 * Saves a live manager's sides as borrowed pointers, so those parents must outlive the memento's
 * use of them.
 */
#include "simulation/ParentsManagerMemento.h"

#include "simulation/ParentsManager.h"

void ParentsManagerMemento::CreateMemento(IManager& sourceManager) {
    // A manager of another type leaves the memento unchanged.
    if (const auto* parents = dynamic_cast<const ParentsManager*>(&sourceManager)) CreateMemento(*parents);
}

void ParentsManagerMemento::CreateMemento(const ParentsManager& sourceManager) {
    ownedParents.clear();
    parentsCollectionSaved.clear();
    for (const auto& parent : sourceManager.ParentsCollection()) parentsCollectionSaved.push_back(parent.get());
}
