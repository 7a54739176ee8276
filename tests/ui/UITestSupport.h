#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/headless/HeadlessInputBackend.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/RectTransform.h"

namespace uitest {

inline void RunFrames(engine::Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.Tick();
}

// Whole frames of 1/60 s covering the given seconds.
inline void RunSeconds(engine::Engine& engine, float seconds) {
    RunFrames(engine, static_cast<int>(seconds * 60.0f + 0.5f));
}

// A screen with an event system and a canvas; widgets are boxes placed on it by centre and
// size in reference pixels (the window is the reference size, so pixels match).
struct UIScreen {
    explicit UIScreen(engine::Engine& engine) : engine(engine) {
        engine.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        canvas = AddCanvas("Canvas", 0);
        input = dynamic_cast<engine::HeadlessInputBackend*>(&engine.GetInputBackend());
    }

    engine::Object* AddCanvas(const std::string& name, int sortingOrder) {
        engine::Object* root = engine.CreateObject(name);
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        return root;
    }

    // Centre relative to the screen's top left corner.
    engine::Object* AddBox(const std::string& name, engine::Vector2 center, engine::Vector2 size,
                           engine::Object* parent = nullptr) {
        engine::Object* box = engine.CreateObject(name, parent != nullptr ? parent : canvas);
        auto* rect = box->AddComponent<engine::RectTransform>();
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {0.0f, 0.0f};
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(center);
        return box;
    }

    void Down(engine::Vector2 at, engine::PointerButton button = engine::PointerButton::Left) {
        input->QueuePointer({engine::PointerInput::Kind::Down, at, button, 0});
        engine.Tick();
    }
    void Up(engine::Vector2 at, engine::PointerButton button = engine::PointerButton::Left) {
        input->QueuePointer({engine::PointerInput::Kind::Up, at, button, 0});
        engine.Tick();
    }
    void Move(engine::Vector2 at) {
        input->QueuePointer({engine::PointerInput::Kind::Move, at, engine::PointerButton::Left, 0});
        engine.Tick();
    }
    void Click(engine::Vector2 at, engine::PointerButton button = engine::PointerButton::Left) {
        input->QueueClick(at, button);
        engine.Tick();
    }

    engine::Engine& engine;
    engine::Object* canvas = nullptr;
    engine::HeadlessInputBackend* input = nullptr;
};

}  // namespace uitest
