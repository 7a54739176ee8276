#pragma once

#include <memory>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "ui/framework/UIController.h"

namespace PlayerData {
class PlayerWallet;
}
namespace TechnologyTree {
class UpgradeNode;
}

namespace UpgradesGUI {

class UpgradeTreePanelModel;
class UpgradesTreePanelView;

// Builds the tree panel when its screen is shown and tears it down when the screen goes:
// generation by generation, one a frame (each new row before the earlier ones), then one
// upgrade's lines a frame, in the order of the upgrades' ids. While active it follows the
// player's wallet: a change of upgrade points refreshes every upgrade, one a frame, and a
// bought upgrade refreshes itself and then each of its children at once.
class UpgradesTreePanelController : public UIController {
public:
    void BuildTree();
    // Stops the building and the refreshes and destroys every element, row and line.
    void DestroyTree();
    bool IsBuilding() const;
    // Refreshes every upgrade's state, one upgrade a frame.
    void RefreshAllElements();
    void RefreshUpgradeAndChildren(int upgradeId);
    // The buy action of every element: buys through the technology tree's manager.
    void TryBuyUpgrade(const TechnologyTree::UpgradeNode& upgrade);

    UpgradesTreePanelView* PanelView() const;
    UpgradeTreePanelModel* PanelModel() const;

protected:
    void AttachEvents() override;
    void DettachEvents() override;

private:
    engine::Routine BuildTreeRoutine();
    engine::Routine RefreshAllRoutine();
    void StopRoutine(engine::RoutineHandle& handle);
    void OnUpgradePointsChanged(int points);
    void OnUnlockedUpgrade(int upgradeId);

    engine::RoutineHandle buildRoutine_;
    engine::RoutineHandle refreshRoutine_;
};

}  // namespace UpgradesGUI
