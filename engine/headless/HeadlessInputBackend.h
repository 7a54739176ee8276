#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/IInputBackend.h"
#include "engine/input/Input.h"
#include "engine/widgets/IPointerHandler.h"
#include "engine/widgets/PointerEventData.h"

namespace engine {

class EventSystem;

// Input without a device: counts polls and runs an optional hook, through which tests inject
// what a device would report. Samples queued here are delivered in the next input phase, in
// the order they were queued: pointer samples, typed text and text keys to the scene's
// EventSystem; mouse buttons and fingers to both the engine's Input and the EventSystem (a
// finger only while it is the only one, as a device's pointer emulation does); the wheel and
// game keys to the Input.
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
    void QueueMouseButton(PointerButton button, bool down, const Vector2& screenPosition) {
        queued_.emplace_back(MouseSample{button, down, screenPosition});
    }
    void QueueMouseMove(const Vector2& screenPosition) { queued_.emplace_back(MouseMoveSample{screenPosition}); }
    void QueueFinger(PointerInput::Kind kind, std::int64_t id, const Vector2& screenPosition) {
        queued_.emplace_back(FingerSample{kind, id, screenPosition});
    }
    void QueueWheel(float notches) { queued_.emplace_back(WheelSample{notches}); }
    void QueueGameKey(const KeyPress& key) { queued_.emplace_back(key); }
    void QueueKey(ITextInputHandler::Key key) { queued_.emplace_back(key); }
    int QueuedCount() const { return static_cast<int>(queued_.size()); }

private:
    struct MouseSample {
        PointerButton button;
        bool down;
        Vector2 position;
    };
    struct MouseMoveSample {
        Vector2 position;
    };
    struct FingerSample {
        PointerInput::Kind kind;
        std::int64_t id;
        Vector2 position;
    };
    struct WheelSample {
        float notches;
    };
    using Sample = std::variant<PointerInput, std::string, ITextInputHandler::Key, MouseSample, MouseMoveSample,
                                FingerSample, WheelSample, KeyPress>;

    void Deliver(Engine& engine, EventSystem* events, const Sample& sample);

    int pollCount_ = 0;
    PollHook hook_;
    std::vector<Sample> queued_;
    std::vector<Sample> delivering_;
};

}  // namespace engine
