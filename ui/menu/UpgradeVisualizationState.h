#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Color.h"
#include "progression/TechnologyTreeManager.h"

namespace UpgradesGUI {

class UpgradeInfoBox;
class UpgradeVisualizationElement;

// Where an upgrade of the tree screen stands for the player, with its look and what a press
// does. States are derived from the wallet: TrySwicthState moves the element on to the state
// the wallet calls for, as far as one step from this state allows (the next state then tries
// its own step).
class UpgradeVisualizationState {
public:
    explicit UpgradeVisualizationState(UpgradeVisualizationElement& context) : context_(&context) {}
    virtual ~UpgradeVisualizationState() = default;
    UpgradeVisualizationState(const UpgradeVisualizationState&) = delete;
    UpgradeVisualizationState& operator=(const UpgradeVisualizationState&) = delete;

    UpgradeVisualizationElement& Context() const { return *context_; }

    // The icon's tint; the open look (white on dark) unless a state says otherwise.
    virtual engine::Color StateIconColor() const;
    // Moves the element on when the wallet calls for another state; true when it did. This
    // state object is gone once it returns true.
    virtual bool TrySwicthState();
    // The element's look in this state: the dark background, the icon in StateIconColor, no
    // locker, outline, check mark or halo, unless a state says otherwise.
    virtual void SetupIcon();
    // Title, effect lines and this state's bottom line.
    virtual void ShowInfo(UpgradeInfoBox& infoBox);
    virtual void OnHold(UpgradeInfoBox& infoBox) { static_cast<void>(infoBox); }
    virtual void OnRelease(UpgradeInfoBox& infoBox) { static_cast<void>(infoBox); }

    virtual TechnologyTreeManager::UpgradeState Kind() const = 0;
    // The text key of the info box's bottom line.
    virtual std::string_view BottomInfoKey() const = 0;

protected:
    // The state to move on to, or none to stay.
    virtual std::unique_ptr<UpgradeVisualizationState> NextState() const = 0;
    // The state the wallet gives the element's upgrade now.
    TechnologyTreeManager::UpgradeState WalletState() const;

private:
    UpgradeVisualizationElement* context_;
};

// Not owned, and no parent of it is owned.
class UpgradeLockVisualizationState : public UpgradeVisualizationState {
public:
    using UpgradeVisualizationState::UpgradeVisualizationState;
    engine::Color StateIconColor() const override;
    void SetupIcon() override;
    TechnologyTreeManager::UpgradeState Kind() const override { return TechnologyTreeManager::UpgradeState::LOCKED; }
    std::string_view BottomInfoKey() const override;

protected:
    std::unique_ptr<UpgradeVisualizationState> NextState() const override;
};

// Open, but the player has no upgrade point to pay with.
class UpgradeUnlockVisualizationState : public UpgradeVisualizationState {
public:
    using UpgradeVisualizationState::UpgradeVisualizationState;
    TechnologyTreeManager::UpgradeState Kind() const override { return TechnologyTreeManager::UpgradeState::UNLOCKED; }
    std::string_view BottomInfoKey() const override;

protected:
    std::unique_ptr<UpgradeVisualizationState> NextState() const override;
};

// Open and affordable: holding it buys it.
class UpgradeAvaibleVisualizationState : public UpgradeVisualizationState {
public:
    using UpgradeVisualizationState::UpgradeVisualizationState;
    engine::Color StateIconColor() const override;
    void SetupIcon() override;
    void OnHold(UpgradeInfoBox& infoBox) override;
    void OnRelease(UpgradeInfoBox& infoBox) override;
    TechnologyTreeManager::UpgradeState Kind() const override { return TechnologyTreeManager::UpgradeState::AVAILABLE; }
    std::string_view BottomInfoKey() const override;

protected:
    std::unique_ptr<UpgradeVisualizationState> NextState() const override;
};

// Bought; final.
class UpgradeOwnVisualizationState : public UpgradeVisualizationState {
public:
    using UpgradeVisualizationState::UpgradeVisualizationState;
    engine::Color StateIconColor() const override;
    void SetupIcon() override;
    TechnologyTreeManager::UpgradeState Kind() const override { return TechnologyTreeManager::UpgradeState::OWNED; }
    std::string_view BottomInfoKey() const override;

protected:
    std::unique_ptr<UpgradeVisualizationState> NextState() const override { return nullptr; }
};

}  // namespace UpgradesGUI
