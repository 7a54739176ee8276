/*
 * Looks up the manager on each call and returns a pointer to its collection, not a copy.
 */
#include "ui/cheats/CheatsMenuModel.h"

#include "devtools/KAPCheatsManager.h"

const std::vector<CheatCategory>* CheatsMenuModel::GetCategories() const {
    const KAPCheatsManager* manager = KAPCheatsManager::Instance();
    return manager != nullptr ? &manager->CategoriesCollection() : nullptr;
}
