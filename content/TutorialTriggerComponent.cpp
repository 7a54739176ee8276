/*
 * Turns each enabling into at most one request to the tutorial manager: OnEnable arms it and notes
 * the time, and Update polls until both the wait and the position check pass.
 */
#include "content/TutorialTriggerComponent.h"

#include "content/TutorialManager.h"
#include "engine/core/Engine.h"
#include "engine/widgets/RectTransform.h"

void TutorialTriggerComponent::OnEnable() {
    askPending_ = true;
    activeSince_ = GetEngine().GetTime().unscaledTimeAsDouble;
}

void TutorialTriggerComponent::Update() {
    if (!askPending_) return;
    if (GetEngine().GetTime().unscaledTimeAsDouble - activeSince_ < kSettleSeconds || !IsOnScreen()) return;
    // Cleared before the manager is looked up, so the request is spent even when there is none.
    askPending_ = false;
    if (TutorialManager* manager = TutorialManager::Instance()) manager->TryShowTutorial(targetTutorial);
}

bool TutorialTriggerComponent::IsOnScreen() const {
    const auto* rect = GetComponent<engine::RectTransform>();
    if (rect == nullptr) return true;
    // Half a pixel of slack for the rounding of a screen that slid in.
    const engine::UIRect area = rect->ScreenRect();
    const engine::Vector2 screen = engine::RectTransform::kReferenceSize;
    // An edge at -0.4 passes and one at -0.6 does not.
    return area.xMin >= -0.5f && area.yMin >= -0.5f && area.xMax <= screen.x + 0.5f && area.yMax <= screen.y + 0.5f;
}
