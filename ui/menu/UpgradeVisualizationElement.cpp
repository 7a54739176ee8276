/*
 * Turns pointer events on one upgrade into calls on its current state object, which decides what
 * the shared info box does. SetInfo has to run before SetState, because the states read the node,
 * the icon and the panel from here. pressed_ ties a release or an exit to the press that began on
 * this button.
 */
#include "ui/menu/UpgradeVisualizationElement.h"

#include "content/AudioManager.h"
#include "engine/core/Object.h"
#include "engine/widgets/Image.h"
#include "progression/UpgradeNode.h"
#include "ui/framework/UITweens.h"
#include "ui/menu/UpgradeInfoBox.h"
#include "ui/menu/UpgradesTreePanelView.h"

namespace UpgradesGUI {

void UpgradeVisualizationElement::SetInfo(const TechnologyTree::UpgradeNode& upgrade, UpgradesTreePanelView* parent,
                                          std::string iconSprite) {
    currentUpgradeNode_ = &upgrade;
    parentReference_ = parent;
    upgradeIcon_ = std::move(iconSprite);
    if (iconImage != nullptr) iconImage->SetSprite(upgradeIcon_);
}

void UpgradeVisualizationElement::SetState(std::unique_ptr<UpgradeVisualizationState> state) {
    if (state == nullptr) return;
    // The state replaced may be the one asking; it only returns after this.
    behaviorState_ = std::move(state);
    // A state that moves on calls SetState again from inside this call, so the inner call has
    // already set the look and told the panel. Going on here would do both twice.
    if (behaviorState_->TrySwicthState()) return;
    behaviorState_->SetupIcon();
    if (parentReference_ != nullptr) parentReference_->OnElementStateChanged(*this);
    // The info box keeps telling the truth about the upgrade it shows, unless it is being held.
    UpgradeInfoBox* box = InfoBox();
    // Showing the info stops a hold, hence the IsHolding test.
    if (box != nullptr && box->ShownUpgrade() == currentUpgradeNode_ && currentUpgradeNode_ != nullptr &&
        !box->IsHolding()) {
        behaviorState_->ShowInfo(*box);
    }
}

bool UpgradeVisualizationElement::RefreshState() {
    if (behaviorState_ == nullptr) return false;
    return behaviorState_->TrySwicthState();
}

void UpgradeVisualizationElement::ShowGlow(bool shown) {
    if (availableGlow == nullptr) return;
    engine::Object& glow = availableGlow->GetObject();
    // The pulse loops without end, so it is killed before every change; otherwise a second call
    // would leave two tweens on one image.
    GetEngine().GetTweens().Kill(availableGlow);
    if (glow.ActiveSelf() != shown) glow.SetActive(shown);
    if (!shown) return;
    engine::Color faint = glowColor;
    faint.a *= 0.25f;
    // Starts from the full colour again, as a killed tween can leave it part way. An alpha of 0.8
    // swings down to 0.2 and back.
    availableGlow->SetColor(glowColor);
    uitweens::ColorTo(*availableGlow, faint, glowPeriodS).SetLoops(-1, engine::LoopType::Yoyo);
}

void UpgradeVisualizationElement::BuyUpgrade() {
    if (onBuyUpgradeCallback_ && currentUpgradeNode_ != nullptr) onBuyUpgradeCallback_(*currentUpgradeNode_);
}

void UpgradeVisualizationElement::CancelPress() {
    if (!pressed_) return;
    // Cleared first, so the pointer-up that may still follow does not release a second time.
    pressed_ = false;
    if (UpgradeInfoBox* box = InfoBox(); box != nullptr && behaviorState_ != nullptr) behaviorState_->OnRelease(*box);
    OnDeselected();
    ResetButton();
}

void UpgradeVisualizationElement::OnPointerDown(const engine::PointerEventData& data) {
    SizeButton::OnPointerDown(data);
    if (data.button != engine::PointerButton::Left || !isInteractable) return;
    pressed_ = true;
    AudioManager::PlayIfPresent(AudioContainerSettings::AudioLabel::UPGRADE_CLICK);
    if (parentReference_ != nullptr) parentReference_->BeginDrag(data, this);
    UpgradeInfoBox* box = InfoBox();
    if (box == nullptr || behaviorState_ == nullptr) return;
    // The order matters: ShowInfo wakes the box, and StartBuyHold does nothing on an inactive one.
    behaviorState_->ShowInfo(*box);
    behaviorState_->OnHold(*box);
}

void UpgradeVisualizationElement::OnPointerUp(const engine::PointerEventData& data) {
    SizeButton::OnPointerUp(data);
    // Comes before the pressed_ test, because a press cancelled by leaving the button may still be
    // dragging the tree.
    if (parentReference_ != nullptr) parentReference_->EndDrag();
    if (!pressed_) return;
    pressed_ = false;
    if (UpgradeInfoBox* box = InfoBox(); box != nullptr && behaviorState_ != nullptr) behaviorState_->OnRelease(*box);
}

void UpgradeVisualizationElement::OnPointerExit(const engine::PointerEventData& data) {
    SizeButton::OnPointerExit(data);
    CancelPress();
}

void UpgradeVisualizationElement::OnPointerDrag(const engine::PointerEventData& data) {
    if (parentReference_ != nullptr) parentReference_->Drag(data);
}

UpgradeInfoBox* UpgradeVisualizationElement::InfoBox() const {
    return parentReference_ != nullptr ? parentReference_->infoBox : nullptr;
}

}  // namespace UpgradesGUI
