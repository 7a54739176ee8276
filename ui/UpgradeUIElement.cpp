/*
 * Shows one upgrade as an icon with a price, tints both by status and reports clicks through a
 * callback. SetInfo sets the contents, while SetStatus changes only the colours.
 */
#include "ui/UpgradeUIElement.h"

#include "common/CommonExtensions.h"
#include "engine/core/Object.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "simulation/modes/NodeProfileBase.h"
#include "ui/UITweens.h"

void UpgradeUIElement::SetInfo(const NodeProfileBase& profile, const std::string& iconSprite) {
    // The profile is kept by address and must outlive this use.
    cachedProfile = &profile;
    if (upgradeImage != nullptr) upgradeImage->SetSprite(iconSprite);
    if (priceText != nullptr) priceText->SetText(PriceText(profile.ProfileCost().ChargeCost()));
    if (lockedIcon != nullptr) lockedIcon->SetActive(false);
}

void UpgradeUIElement::SetStatus(BottomPanelModel::ItemStatus status) {
    using ItemStatus = BottomPanelModel::ItemStatus;
    // A repeated status doesn't restart the animation, and LOCKED leaves both the colours and the
    // stored status as they were.
    if (status == currentStatus || status == ItemStatus::LOCKED) return;
    currentStatus = status;
    // White stays for each status not named below.
    engine::Color icon = engine::Color::White();
    engine::Color price = engine::Color::White();
    if (status == ItemStatus::NO_AVAIBLE) {
        icon = noAvaibleStatusIconColor;
        price = noAvaibleStatusPriceColor;
    } else if (status == ItemStatus::CURRENT_UPGRADE) {
        icon = currentUpgradeStatusIconColor;
        price = currentUpgradeStatusIconColor;
    }
    if (upgradeImage != nullptr) {
        // Without this an unfinished change to the previous status would go on writing the same
        // colour.
        GetEngine().GetTweens().Kill(upgradeImage);
        uitweens::ColorTo(*upgradeImage, icon, STATUS_SWITCH_ANIMATION_TIME);
    }
    if (priceText != nullptr) {
        GetEngine().GetTweens().Kill(priceText);
        uitweens::ColorTo(*priceText, price, STATUS_SWITCH_ANIMATION_TIME);
    }
}

std::string UpgradeUIElement::PriceText(int chargeCost) { return CommonExtensions::ToStringKiloFormat(chargeCost); }

void UpgradeUIElement::OnClickHandler() {
    if (onElementClick) onElementClick(*this);
}
