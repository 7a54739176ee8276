/*
 * Shows one upgrade's picture and price, fades their colours by status, and asks for its
 * information to be shown when the pointer rests on it long enough. The pointer handlers set flags
 * and restart restS; Update adds real time to it and calls ShowInfo once infoDelayS is reached. A
 * press held until the information appears counts as reading, so it is not passed on to SizeButton
 * as a click.
 */
#include "ui/battle/UpgradeUIElement.h"

#include "common/CommonExtensions.h"
#include "engine/core/Object.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "simulation/modes/NodeProfileBase.h"
#include "ui/framework/UITweens.h"

void UpgradeUIElement::SetInfo(const NodeProfileBase& profile, const std::string& iconSprite) {
    // Only the address is kept, so the profile must outlive its use through cachedProfile.
    cachedProfile = &profile;
    if (upgradeImage != nullptr) upgradeImage->SetSprite(iconSprite);
    if (priceText != nullptr) priceText->SetText(PriceText(profile.ProfileCost().ChargeCost()));
    if (lockedIcon != nullptr) lockedIcon->SetActive(false);
}

void UpgradeUIElement::SetStatus(BottomPanelModel::ItemStatus status) {
    using ItemStatus = BottomPanelModel::ItemStatus;
    // An unchanged status returns early, so a running fade is not restarted; LOCKED leaves the
    // look and currentStatus as they were.
    if (status == currentStatus || status == ItemStatus::LOCKED) return;
    currentStatus = status;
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
        // The earlier fade is stopped first, or two would write the same colour at once.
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

void UpgradeUIElement::OnPointerClick(const engine::PointerEventData& data) {
    const bool reading = shownWhilePressed;
    pressed = false;
    shownWhilePressed = false;
    // Keeps Update from showing the information again under a resting pointer until it enters or
    // presses anew.
    infoDismissed = true;
    ShowInfo(false);
    if (reading) {
        OnDeselected();
        ResetButton();
        return;
    }
    SizeButton::OnPointerClick(data);
}

void UpgradeUIElement::OnPointerDown(const engine::PointerEventData& data) {
    SizeButton::OnPointerDown(data);
    pointerOver = true;
    pressed = true;
    shownWhilePressed = false;
    infoDismissed = false;
    // A press starts the delay again: if infoDelayS is 0.5, hovering for 0.4 s and then pressing
    // for 0.3 s shows nothing and remains a click.
    restS = 0.0f;
    ShowInfo(false);
}

void UpgradeUIElement::OnPointerEnter(const engine::PointerEventData& data) {
    SizeButton::OnPointerEnter(data);
    pointerOver = true;
    infoDismissed = false;
    restS = 0.0f;
}

void UpgradeUIElement::OnPointerExit(const engine::PointerEventData& data) {
    SizeButton::OnPointerExit(data);
    pointerOver = false;
    pressed = false;
    shownWhilePressed = false;
    ShowInfo(false);
}

void UpgradeUIElement::Update() {
    if (!pointerOver || infoShown || infoDismissed) return;
    restS += GetEngine().GetTime().unscaledDeltaTime;
    if (restS < infoDelayS) return;
    if (pressed) shownWhilePressed = true;
    ShowInfo(true);
}

void UpgradeUIElement::ShowInfo(bool shown) {
    if (shown == infoShown) return;
    // Set before the callback, so a repeated call from inside it returns at once; onInfoRequest
    // hears only of changes.
    infoShown = shown;
    if (onInfoRequest) onInfoRequest(*this, shown);
}
