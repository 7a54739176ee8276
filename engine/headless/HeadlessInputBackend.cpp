#include "engine/headless/HeadlessInputBackend.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/widgets/EventSystem.h"

namespace engine {

void HeadlessInputBackend::Poll(Engine& engine) {
    ++pollCount_;
    if (hook_) hook_(engine);
    if (queued_.empty()) return;

    delivering_.swap(queued_);
    EventSystem* events = engine.FindObjectOfType<EventSystem>();
    if (events == nullptr) {
        Debug::LogWarning("HeadlessInputBackend: no EventSystem in the scene, input dropped");
    } else {
        for (const Sample& sample : delivering_) {
            if (const auto* pointer = std::get_if<PointerInput>(&sample)) {
                events->ProcessPointer(*pointer);
            } else if (const auto* text = std::get_if<std::string>(&sample)) {
                events->ProcessText(text->c_str());
            } else {
                events->ProcessKey(std::get<ITextInputHandler::Key>(sample));
            }
        }
    }
    delivering_.clear();
}

void HeadlessInputBackend::QueueClick(const Vector2& screenPosition, PointerButton button) {
    QueuePointer({PointerInput::Kind::Down, screenPosition, button, 0});
    QueuePointer({PointerInput::Kind::Up, screenPosition, button, 0});
}

}  // namespace engine
