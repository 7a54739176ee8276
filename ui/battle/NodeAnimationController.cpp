/*
 * Finds the animator on its own object and the flash on a child in Awake, then forwards play
 * requests to them. A request whose part is missing, or that comes before Awake, does nothing.
 */
#include "ui/battle/NodeAnimationController.h"

#include "engine/core/Object.h"
#include "engine/drawing/Animator.h"
#include "ui/battle/NodeRetakeAnimationController.h"

void NodeAnimationController::Awake() {
    currentAnimator = GetComponent<engine::Animator>();
    // The flash starts hidden, so look at inactive children too.
    if (engine::Object* child = GetObject().FindChild("Retake")) {
        retakeComponent = child->GetComponent<NodeRetakeAnimationController>();
    }
}

void NodeAnimationController::PlaySelectedAnimation() {
    // The name is read at each call, so a changed one counts from the next selection.
    if (currentAnimator != nullptr) currentAnimator->SetTrigger(selectedTriggerName);
}

void NodeAnimationController::PlayRetakeAnimation(const engine::Color& targetColor) {
    if (retakeComponent != nullptr) retakeComponent->ShowRetake(targetColor);
}
