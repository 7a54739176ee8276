/*
 * Gives a node's drawing one place to start its two effects, without handling the animator or the
 * flash itself.
 */
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {
class Animator;
}
class NodeRetakeAnimationController;

// Plays a node's selection animation (a trigger of its animator) and its retake flash (the
// child "Retake").
class NodeAnimationController : public engine::Behaviour {
public:
    static constexpr const char* DEFAULT_SELECTED_TRIGGER = "Selected";

    void PlaySelectedAnimation();
    void PlayRetakeAnimation(const engine::Color& targetColor);

    const std::string& SelectedTriggerName() const { return selectedTriggerName; }
    // Only stores the name; whether the animator has such a trigger is not checked here.
    void SetSelectedTriggerName(std::string name) { selectedTriggerName = std::move(name); }
    engine::Animator* CurrentAnimator() const { return currentAnimator; }
    NodeRetakeAnimationController* RetakeComponent() const { return retakeComponent; }

protected:
    void Awake() override;

private:
    // This and the flash below are looked up in Awake and stay null if not found; the class only
    // points at them and does not delete them.
    engine::Animator* currentAnimator = nullptr;
    NodeRetakeAnimationController* retakeComponent = nullptr;
    std::string selectedTriggerName = DEFAULT_SELECTED_TRIGGER;
};
