#pragma once

#include "ui/framework/UIModel.h"

namespace TechnologyTree {
class TechnologyTreeSettings;
}

namespace UpgradesGUI {

// What the tree panel shows: the technology tree of the live tree manager, else the shipped one.
class UpgradeTreePanelModel : public UIModel {
public:
    const TechnologyTree::TechnologyTreeSettings& TechnologyTreeDatabase() const;
};

}  // namespace UpgradesGUI
