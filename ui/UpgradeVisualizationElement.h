#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/SizeButton.h"
#include "ui/UpgradeVisualizationState.h"

namespace engine {
class Image;
class Object;
}  // namespace engine
namespace TechnologyTree {
class UpgradeNode;
}

namespace UpgradesGUI {

class UpgradesTreePanelView;

// One upgrade of the tree screen: a button that grows while pressed, showing the upgrade's icon
// over a dark or light background by its state. A press shows the upgrade in the panel's info
// box and, on an upgrade the player can buy, starts the hold that buys it.
class UpgradeVisualizationElement : public SizeButton {
public:
    engine::Image* iconImage = nullptr;
    engine::Image* backgroundImage = nullptr;
    engine::Object* lockedIcon = nullptr;
    std::string blackBacgroundSprite;
    std::string whiteBackgroundSprite;

    UpgradesTreePanelView* ParentReference() const { return parentReference_; }
    const TechnologyTree::UpgradeNode* CurrentUpgradeNode() const { return currentUpgradeNode_; }
    const std::string& UpgradeIcon() const { return upgradeIcon_; }
    UpgradeVisualizationState* BehaviorState() const { return behaviorState_.get(); }
    const std::function<void(const TechnologyTree::UpgradeNode&)>& OnBuyUpgradeCallback() const {
        return onBuyUpgradeCallback_;
    }

    void SetInfo(const TechnologyTree::UpgradeNode& upgrade, UpgradesTreePanelView* parent, std::string iconSprite);
    void SetBuyCallback(std::function<void(const TechnologyTree::UpgradeNode&)> callback) {
        onBuyUpgradeCallback_ = std::move(callback);
    }
    // Enters a state: it moves on at once as far as the wallet allows, and the state it stays
    // in sets the look.
    void SetState(std::unique_ptr<UpgradeVisualizationState> state);
    // Moves on when the wallet changed; true when the state changed.
    bool RefreshState();
    // Asks the buy action for this upgrade.
    void BuyUpgrade();
    // Ends a press without acting: the hold stops and the button goes back to its size.
    void CancelPress();

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;
    // A drag that starts on an upgrade scrolls the tree.
    void OnPointerDrag(const engine::PointerEventData& data) override;

private:
    UpgradeInfoBox* InfoBox() const;

    UpgradesTreePanelView* parentReference_ = nullptr;
    const TechnologyTree::UpgradeNode* currentUpgradeNode_ = nullptr;
    std::string upgradeIcon_;
    std::unique_ptr<UpgradeVisualizationState> behaviorState_;
    std::function<void(const TechnologyTree::UpgradeNode&)> onBuyUpgradeCallback_;
    bool pressed_ = false;
};

}  // namespace UpgradesGUI
