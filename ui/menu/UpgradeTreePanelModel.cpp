/*
 * Looks the tree manager up anew on each call and keeps nothing, so a manager that appears or goes
 * away changes the next answer.
 */
#include "ui/menu/UpgradeTreePanelModel.h"

#include "progression/TechnologyTreeManager.h"
#include "progression/TechnologyTreeSettings.h"

namespace UpgradesGUI {

const TechnologyTree::TechnologyTreeSettings& UpgradeTreePanelModel::TechnologyTreeDatabase() const {
    const TechnologyTreeManager* manager = TechnologyTreeManager::Instance();
    return manager != nullptr ? manager->TechnologySettings() : TechnologyTree::TechnologyTreeSettings::Instance();
}

}  // namespace UpgradesGUI
