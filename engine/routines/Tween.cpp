/*
 * Forwards each call to the manager's record, found by slot and generation, so a default handle or
 * one whose tween has ended changes nothing.
 */
#include "engine/routines/Tween.h"

#include <utility>

#include "engine/routines/TweenManager.h"

namespace engine {

bool Tween::IsActive() const { return manager_ != nullptr && manager_->Find(slot_, generation_) != nullptr; }

Tween Tween::SetEase(Ease ease) const {
    if (auto* record = manager_ != nullptr ? manager_->Find(slot_, generation_) : nullptr) record->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (auto* record = manager_ != nullptr ? manager_->Find(slot_, generation_) : nullptr) {
        // Negative values and NaN become 0.
        record->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (auto* record = manager_ != nullptr ? manager_->Find(slot_, generation_) : nullptr) {
        if (!record->additive) {
            // Any negative count is stored as -1, for ever, and 0 becomes one round.
            record->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            record->loopType = type;
        }
    }
    return *this;
}

Tween Tween::SetUnscaledTime(bool unscaled) const {
    if (auto* record = manager_ != nullptr ? manager_->Find(slot_, generation_) : nullptr) record->unscaled = unscaled;
    return *this;
}

Tween Tween::OnComplete(std::function<void()> handler) const {
    if (auto* record = manager_ != nullptr ? manager_->Find(slot_, generation_) : nullptr) {
        record->onComplete = std::move(handler);
    }
    return *this;
}

// Without completion the tween stops at its current value and its handler is not called; with it,
// the end value is written first and the handler runs after.
void Tween::Kill(bool complete) const {
    if (manager_ != nullptr) manager_->KillOne(slot_, generation_, complete);
}

}  // namespace engine
