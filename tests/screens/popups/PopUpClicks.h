#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/headless/HeadlessInputBackend.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/RectTransform.h"
#include "ui/framework/ButtonBase.h"

namespace popuptest {

// The engine's screen is the reference size, so a widget's reference rectangle is its pixels.
inline void AddEventSystem(engine::Engine& engine) {
    engine::Object* events = engine.CreateObject("EventSystem");
    engine.DontDestroyOnLoad(events);
    events->AddComponent<engine::EventSystem>();
}

// A tap in the middle of the button, as the player makes it; false when it has no rectangle.
inline bool Tap(engine::Engine& engine, const ButtonBase* button) {
    const auto* rect = button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
    auto* input = dynamic_cast<engine::HeadlessInputBackend*>(&engine.GetInputBackend());
    if (rect == nullptr || input == nullptr) return false;
    input->QueueClick(rect->ScreenRect().Center());
    engine.Tick();
    return true;
}

}  // namespace popuptest
