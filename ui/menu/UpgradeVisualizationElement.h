#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "ui/framework/SizeButton.h"
#include "ui/menu/UpgradeVisualizationState.h"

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
    // How each state looks, so that locked, open, buyable and owned tell apart at a glance; the
    // template gives these the theme's colours.
    struct StateLooks {
        // Locked: a dim icon on a darkened background, with the locker.
        engine::Color lockedIconColor;
        engine::Color lockedBackgroundColor;
        // Every other state: the background in its sprite's own colours.
        engine::Color backgroundColor;
        // Open, but no upgrade point to pay with: a white icon on the dark background.
        engine::Color openIconColor;
        // Buyable now: a bright icon inside an accent outline, with the halo.
        engine::Color availableIconColor;
        engine::Color availableOutlineColor;
        // Owned: a dark icon on the light background, with a check mark.
        engine::Color ownedIconColor;
        engine::Color ownedMarkColor;
    };

    engine::Image* iconImage = nullptr;
    engine::Image* backgroundImage = nullptr;
    engine::Object* lockedIcon = nullptr;
    // The accent outline of an upgrade the player can buy now.
    engine::Image* availableOutline = nullptr;
    // The check mark of an owned upgrade.
    engine::Image* ownedMark = nullptr;
    StateLooks looks;
    // A halo behind an upgrade the player can buy now, breathing slowly.
    engine::Image* availableGlow = nullptr;
    float glowPeriodS = 0.9f;
    engine::Color glowColor;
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
    void ShowGlow(bool shown);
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
