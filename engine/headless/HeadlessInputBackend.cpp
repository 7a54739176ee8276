/*
 * Plays queued input samples into the engine, once per Poll and in queue order. Poll runs the
 * hook, takes the whole queue and hands each sample to Deliver, which picks the EventSystem, the
 * Input or both by the sample's type. Where both receive a sample, the EventSystem comes first.
 * Samples that only an EventSystem can take are dropped when the scene has none.
 */
#include "engine/headless/HeadlessInputBackend.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/widgets/EventSystem.h"

namespace engine {

namespace {

// Merges several lambdas into one visitor: the using line makes every call operator visible, so
// std::visit picks one by the sample's type.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

void HeadlessInputBackend::Poll(Engine& engine) {
    ++pollCount_;
    // Runs before the queue is checked, so samples the hook queues are delivered in this same
    // poll.
    if (hook_) hook_(engine);
    if (queued_.empty()) return;

    // Delivery walks a separate vector, so a handler may queue more input without invalidating the
    // loop; those samples wait for the next poll.
    delivering_.swap(queued_);
    EventSystem* events = engine.FindObjectOfType<EventSystem>();
    bool warned = false;
    for (const Sample& sample : delivering_) {
        // These three types are passed on by Deliver without a null check, so they must be stopped
        // here; the others still reach the Input.
        const bool needsEvents = std::holds_alternative<PointerInput>(sample) ||
                                 std::holds_alternative<std::string>(sample) ||
                                 std::holds_alternative<ITextInputHandler::Key>(sample);
        if (needsEvents && events == nullptr) {
            if (!warned) Debug::LogWarning("HeadlessInputBackend: no EventSystem in the scene, input dropped");
            warned = true;
            continue;
        }
        Deliver(engine, events, sample);
    }
    delivering_.clear();
}

void HeadlessInputBackend::Deliver(Engine& engine, EventSystem* events, const Sample& sample) {
    Input& input = engine.GetInput();
    std::visit(Overloaded{
                   [&](const PointerInput& pointer) { events->ProcessPointer(pointer); },
                   [&](const std::string& text) { events->ProcessText(text.c_str()); },
                   [&](ITextInputHandler::Key key) { events->ProcessKey(key); },
                   [&](const MouseSample& mouse) {
                       if (events != nullptr) {
                           events->ProcessPointer({mouse.down ? PointerInput::Kind::Down : PointerInput::Kind::Up,
                                                   mouse.position, mouse.button, 0});
                       }
                       input.MouseButton(mouse.button, mouse.down, mouse.position);
                   },
                   [&](const MouseMoveSample& move) {
                       if (events != nullptr) events->ProcessPointer({PointerInput::Kind::Move, move.position});
                       input.MouseMove(move.position);
                   },
                   [&](const FingerSample& finger) {
                       // Decided before the switch below reports this sample to the Input. With no
                       // touches, or only finger 7 listed, a sample of finger 7 passes; while 7 is
                       // listed, a sample of finger 8 goes to the Input alone.
                       const bool alone =
                           input.TouchCount() == 0 || (input.TouchCount() == 1 && input.GetTouch(0).id == finger.id);
                       if (events != nullptr && alone) {
                           events->ProcessPointer({finger.kind, finger.position, PointerButton::Left, 0, true});
                       }
                       switch (finger.kind) {
                           case PointerInput::Kind::Down: input.FingerDown(finger.id, finger.position); break;
                           case PointerInput::Kind::Move: input.FingerMove(finger.id, finger.position); break;
                           case PointerInput::Kind::Up: input.FingerUp(finger.id, finger.position); break;
                       }
                   },
                   [&](const WheelSample& wheel) { input.MouseWheel(wheel.notches); },
                   [&](const KeyPress& key) {
                       // As on a keyboard: a key typed into the focused field is not a game key.
                       const bool typed = events != nullptr && events->Focused() != nullptr && TypesText(key.key) &&
                                          !key.ctrl && !key.alt;
                       // A key held with ctrl or alt, or one that types no text, reaches the Input
                       // even while a field has focus. A swallowed key puts no text in the field;
                       // that takes QueueText.
                       if (!typed) input.KeyDown(key);
                   },
               },
               sample);
}

// Both samples arrive in the same poll and go to the EventSystem only; QueueMouseButton is the way
// to reach the Input as well.
void HeadlessInputBackend::QueueClick(const Vector2& screenPosition, PointerButton button) {
    QueuePointer({PointerInput::Kind::Down, screenPosition, button, 0});
    QueuePointer({PointerInput::Kind::Up, screenPosition, button, 0});
}

}  // namespace engine
