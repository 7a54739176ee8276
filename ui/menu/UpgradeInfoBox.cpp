/*
 * Fills the box's widgets for one upgrade and runs the buying hold as a routine spread over
 * frames. StartBuyHold hands its callback to BuyHoldRoutine, which calls it only once the full
 * time has passed. holdRoutine_ marks a running hold, and StopBuyHold is the shared way back to
 * rest. ShowInfo also ends a hold, so it has to come before StartBuyHold, not after it.
 */
#include "ui/menu/UpgradeInfoBox.h"

#include <algorithm>

#include "common/CommonExtensions.h"
#include "common/Constants.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "progression/TechnologyTreeManager.h"
#include "progression/TechnologyTreeSettings.h"
#include "progression/UpgradeNode.h"

namespace UpgradesGUI {

void UpgradeInfoBox::ShowInfo(const TechnologyTree::UpgradeNode& upgrade, const std::string& iconSprite,
                              std::string_view bottomInfoKey, TechnologyTreeManager::UpgradeState state) {
    StopBuyHold();
    // Only the address is kept, so the node must outlive its stay in the box.
    shownUpgrade_ = &upgrade;
    if (!GetObject().ActiveSelf()) GetObject().SetActive(true);
    if (icon != nullptr) icon->SetSprite(iconSprite);
    if (titleText != nullptr) titleText->SetText(CommonExtensions::Localize(upgrade.NameKey()));
    if (detailedDescriptionText != nullptr) {
        const TechnologyTreeManager* manager = TechnologyTreeManager::Instance();
        const TechnologyTree::TechnologyTreeSettings& tree =
            manager != nullptr ? manager->TechnologySettings() : TechnologyTree::TechnologyTreeSettings::Instance();
        const TechnologyTree::TextLookup texts = [](std::string_view key) {
            return CommonExtensions::Localize(std::string(key));
        };
        std::string lines = upgrade.GetEffectsInfo(tree.Effects(), texts);
        // Measured first, because the next step moves the string away.
        FitDescription(lines);
        detailedDescriptionText->SetText(std::move(lines));
    }
    if (bottomInfoText != nullptr) {
        bottomInfoText->SetText(CommonExtensions::Localize(std::string(bottomInfoKey)));
        using State = TechnologyTreeManager::UpgradeState;
        bottomInfoText->SetColor(state == State::LOCKED      ? lockedInfoColor
                                 : state == State::UNLOCKED  ? unlockedInfoColor
                                 : state == State::AVAILABLE ? availableInfoColor
                                                             : ownedInfoColor);
    }
}

void UpgradeInfoBox::Hide() {
    StopBuyHold();
    shownUpgrade_ = nullptr;
    GetObject().SetActive(false);
}

void UpgradeInfoBox::StartBuyHold(std::function<void()> onFinished) {
    // An earlier hold ends even when the box is inactive; in that case no new one starts and
    // onFinished is dropped uncalled.
    StopBuyHold();
    if (!IsActiveAndEnabled()) return;
    SetProgress(0.0f);
    ShowBottomLine(false);
    holdRoutine_ = StartRoutine(BuyHoldRoutine(std::move(onFinished)));
}

// Does no harm when nothing is running, so ShowInfo, Hide and OnDisable can call it freely. A
// routine killed here does not reach onFinished.
void UpgradeInfoBox::StopBuyHold() {
    if (holdRoutine_.IsValid()) GetEngine().GetScheduler().Kill(holdRoutine_);
    holdRoutine_ = {};
    SetProgress(0.0f);
    ShowBottomLine(true);
}

bool UpgradeInfoBox::IsHolding() const {
    return holdRoutine_.IsValid() && GetEngine().GetScheduler().IsRunning(holdRoutine_);
}

void UpgradeInfoBox::OnDisable() { StopBuyHold(); }

engine::Routine UpgradeInfoBox::BuyHoldRoutine(std::function<void()> onFinished) {
    float timer = 0.0f;
    while (timer < Constants::BUY_UPGRADE_WAIT_TIME_S) {
        SetProgress(timer / Constants::BUY_UPGRADE_WAIT_TIME_S);
        co_await engine::NextFrame();
        timer += GetEngine().GetTime().deltaTime;
    }
    // Cleared before onFinished runs: the callback may lead back to StopBuyHold, which would
    // otherwise kill the routine that is calling it, and IsHolding must already answer false.
    holdRoutine_ = {};
    SetProgress(1.0f);
    ShowBottomLine(true);
    if (onFinished) onFinished();
}

void UpgradeInfoBox::FitDescription(const std::string& lines) {
    if (descriptionScroller == nullptr || detailedDescriptionText == nullptr) return;
    if (!areaKnown_) {
        // The layout's own size is taken once, since this method overwrites it below. The top is
        // the smaller y: a height of 200 centred at 300 gives 200.
        areaKnown_ = true;
        areaHeight_ = descriptionScroller->sizeDelta.y;
        areaTop_ = descriptionScroller->anchoredPosition.y - areaHeight_ * 0.5f;
    }
    // One more than the newlines, so an empty text still takes one line. Two lines at font size 20
    // need 2 * 20 * 1.35 = 54, and with the top at 200 the centre moves to 227.
    const auto count = static_cast<float>(std::count(lines.begin(), lines.end(), '\n') + 1);
    const float height = std::min(areaHeight_, count * detailedDescriptionText->FontSize() * kLineSpacing);
    descriptionScroller->SetSizeDelta({descriptionScroller->sizeDelta.x, height});
    descriptionScroller->SetAnchoredPosition({descriptionScroller->anchoredPosition.x, areaTop_ + height * 0.5f});
}

void UpgradeInfoBox::SetProgress(float progress) {
    buyProgress_ = progress;
    if (buyProgressSlider != nullptr) buyProgressSlider->SetFillAmount(progress);
}

void UpgradeInfoBox::ShowBottomLine(bool shown) {
    if (bottomInfoText != nullptr && bottomInfoText->GetObject().ActiveSelf() != shown) {
        bottomInfoText->GetObject().SetActive(shown);
    }
    if (buyProgressRoot != nullptr && buyProgressRoot->ActiveSelf() == shown) buyProgressRoot->SetActive(!shown);
}

}  // namespace UpgradesGUI
