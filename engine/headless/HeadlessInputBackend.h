#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/IInputBackend.h"
#include "engine/widgets/IPointerHandler.h"
#include "engine/widgets/PointerEventData.h"

namespace engine {

// Input without a device: counts polls and runs an optional hook, through which tests inject
// what a device would report. Pointer samples, typed text and keys queued here are handed to
// the scene's EventSystem in the next input phase, in the order they were queued.
class HeadlessInputBackend : public IInputBackend {
public:
    using PollHook = std::function<void(Engine&)>;

    void Poll(Engine& engine) override;

    int PollCount() const { return pollCount_; }
    void SetPollHook(PollHook hook) { hook_ = std::move(hook); }

    void QueuePointer(const PointerInput& input) { queued_.emplace_back(input); }
    // A press and release at one window position.
    void QueueClick(const Vector2& screenPosition, PointerButton button = PointerButton::Left);
    void QueueText(std::string text) { queued_.emplace_back(std::move(text)); }
    void QueueKey(ITextInputHandler::Key key) { queued_.emplace_back(key); }
    int QueuedCount() const { return static_cast<int>(queued_.size()); }

private:
    using Sample = std::variant<PointerInput, std::string, ITextInputHandler::Key>;

    int pollCount_ = 0;
    PollHook hook_;
    std::vector<Sample> queued_;
    std::vector<Sample> delivering_;
};

}  // namespace engine
