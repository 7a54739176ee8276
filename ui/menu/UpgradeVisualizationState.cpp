/*
 * Each state picks its successor from what the wallet says, and the element's SetState keeps
 * asking until one returns null. That last state alone sets up the icon and fills the info box.
 * Moves between locked and available go through the unlocked state, one step at a time. The states
 * keep no copy of the wallet or the upgrade, but read both afresh through WalletState and the
 * element.
 */
#include "ui/menu/UpgradeVisualizationState.h"

#include "common/Constants.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Image.h"
#include "progression/PlayerManager.h"
#include "ui/menu/UpgradeInfoBox.h"
#include "ui/menu/UpgradeVisualizationElement.h"

namespace UpgradesGUI {

using State = TechnologyTreeManager::UpgradeState;

bool UpgradeVisualizationState::TrySwicthState() {
    std::unique_ptr<UpgradeVisualizationState> next = NextState();
    if (next == nullptr) return false;
    // SetState replaces the element's current state, which is normally this object, so no member
    // may be touched after this call.
    Context().SetState(std::move(next));
    return true;
}

// Puts every part back to the plain open look. The overrides call this first and then add their
// own marks, so nothing of the state before stays visible.
void UpgradeVisualizationState::SetupIcon() {
    UpgradeVisualizationElement& element = Context();
    if (element.backgroundImage != nullptr) {
        element.backgroundImage->SetSprite(element.blackBacgroundSprite);
        element.backgroundImage->SetColor(element.looks.backgroundColor);
    }
    if (element.iconImage != nullptr) {
        element.iconImage->SetSprite(element.UpgradeIcon());
        element.iconImage->SetColor(StateIconColor());
    }
    if (element.lockedIcon != nullptr) element.lockedIcon->SetActive(false);
    if (element.availableOutline != nullptr) element.availableOutline->GetObject().SetActive(false);
    if (element.ownedMark != nullptr) element.ownedMark->GetObject().SetActive(false);
    element.ShowGlow(false);
}

engine::Color UpgradeVisualizationState::StateIconColor() const { return Context().looks.openIconColor; }

void UpgradeVisualizationState::ShowInfo(UpgradeInfoBox& infoBox) {
    const UpgradeVisualizationElement& element = Context();
    if (element.CurrentUpgradeNode() == nullptr) return;
    // The text key and the state kind come from the derived class, so this one method serves the
    // different states.
    infoBox.ShowInfo(*element.CurrentUpgradeNode(), element.UpgradeIcon(), BottomInfoKey(), Kind());
}

State UpgradeVisualizationState::WalletState() const {
    const PlayerManager* player = PlayerManager::Instance();
    const TechnologyTree::UpgradeNode* upgrade = Context().CurrentUpgradeNode();
    // With no player or no upgrade the answer is locked, so an available upgrade falls back
    // through unlocked to locked.
    if (player == nullptr || upgrade == nullptr) return State::LOCKED;
    return TechnologyTreeManager::GetUpgradeState(*upgrade, player->Wallet());
}

engine::Color UpgradeLockVisualizationState::StateIconColor() const { return Context().looks.lockedIconColor; }

void UpgradeLockVisualizationState::SetupIcon() {
    UpgradeVisualizationState::SetupIcon();
    UpgradeVisualizationElement& element = Context();
    // Tints the background the base has just set; before the base call this colour would be
    // overwritten.
    if (element.backgroundImage != nullptr) element.backgroundImage->SetColor(element.looks.lockedBackgroundColor);
    if (element.lockedIcon != nullptr) element.lockedIcon->SetActive(true);
}

std::string_view UpgradeLockVisualizationState::BottomInfoKey() const { return Constants::LOC_UPGRADE_LOCKED; }

std::unique_ptr<UpgradeVisualizationState> UpgradeLockVisualizationState::NextState() const {
    switch (WalletState()) {
        case State::OWNED: return std::make_unique<UpgradeOwnVisualizationState>(Context());
        case State::UNLOCKED:
        // An available upgrade also stops at unlocked first. SetState then asks that state, which
        // returns the available one, and only there is the icon set up.
        case State::AVAILABLE: return std::make_unique<UpgradeUnlockVisualizationState>(Context());
        case State::LOCKED: break;
    }
    return nullptr;
}

std::string_view UpgradeUnlockVisualizationState::BottomInfoKey() const { return Constants::LOC_UPGRADE_UNLOCKED; }

std::unique_ptr<UpgradeVisualizationState> UpgradeUnlockVisualizationState::NextState() const {
    switch (WalletState()) {
        case State::OWNED: return std::make_unique<UpgradeOwnVisualizationState>(Context());
        case State::AVAILABLE: return std::make_unique<UpgradeAvaibleVisualizationState>(Context());
        // Steps back when the wallet no longer opens the upgrade, so the chain runs both ways.
        case State::LOCKED: return std::make_unique<UpgradeLockVisualizationState>(Context());
        case State::UNLOCKED: break;
    }
    return nullptr;
}

engine::Color UpgradeAvaibleVisualizationState::StateIconColor() const { return Context().looks.availableIconColor; }

void UpgradeAvaibleVisualizationState::SetupIcon() {
    UpgradeVisualizationState::SetupIcon();
    UpgradeVisualizationElement& element = Context();
    if (element.availableOutline != nullptr) {
        element.availableOutline->SetColor(element.looks.availableOutlineColor);
        element.availableOutline->GetObject().SetActive(true);
    }
    // The base call has just switched the halo off, so it is started again here.
    element.ShowGlow(true);
}

void UpgradeAvaibleVisualizationState::OnHold(UpgradeInfoBox& infoBox) {
    UpgradeVisualizationElement* element = &Context();
    // The hold lasts over many frames, in which the element may be destroyed or this state
    // replaced. The callback therefore captures the element with a reference to test, and not this
    // state.
    const engine::Ref<UpgradeVisualizationElement> alive(element);
    infoBox.StartBuyHold([element, alive] {
        if (alive.Get() != nullptr) element->BuyUpgrade();
    });
}

// Letting go early kills the routine before its callback. After a finished hold the handle is
// already empty, so this only resets the bar and the bottom line.
void UpgradeAvaibleVisualizationState::OnRelease(UpgradeInfoBox& infoBox) { infoBox.StopBuyHold(); }

std::string_view UpgradeAvaibleVisualizationState::BottomInfoKey() const { return Constants::LOC_UPGRADE_HOLD_TO_BUY; }

std::unique_ptr<UpgradeVisualizationState> UpgradeAvaibleVisualizationState::NextState() const {
    switch (WalletState()) {
        case State::OWNED: return std::make_unique<UpgradeOwnVisualizationState>(Context());
        case State::UNLOCKED:
        // Locked goes through unlocked here, and that state's own check takes the second step
        // within the same SetState call.
        case State::LOCKED: return std::make_unique<UpgradeUnlockVisualizationState>(Context());
        case State::AVAILABLE: break;
    }
    return nullptr;
}

engine::Color UpgradeOwnVisualizationState::StateIconColor() const { return Context().looks.ownedIconColor; }

void UpgradeOwnVisualizationState::SetupIcon() {
    UpgradeVisualizationState::SetupIcon();
    UpgradeVisualizationElement& element = Context();
    // Only the sprite changes; the background colour stays the one the base call set.
    if (element.backgroundImage != nullptr) element.backgroundImage->SetSprite(element.whiteBackgroundSprite);
    if (element.ownedMark != nullptr) {
        element.ownedMark->SetColor(element.looks.ownedMarkColor);
        element.ownedMark->GetObject().SetActive(true);
    }
}

std::string_view UpgradeOwnVisualizationState::BottomInfoKey() const { return Constants::LOC_UPGRADE_OWNED; }

}  // namespace UpgradesGUI
