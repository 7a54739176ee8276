#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/headless/HeadlessInputBackend.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/RectTransform.h"
#include "ui/UITestSupport.h"
#include "ui/framework/UITemplates.h"
#include "ui/menu/MainMenuCarouselController.h"
#include "ui/menu/MainMenuCenterView.h"
#include "ui/menu/MainMenuTemplates.h"
#include "ui/popups/PopUpManager.h"

namespace menutest {

// The menu as its scene builds it: the pop-up manager, an event system and the main menu's
// template, on a window of the reference size. `before` may register more templates first.
struct MenuScene {
    template <class Before>
    explicit MenuScene(Before before) {
        UITemplates::Register(engine.GetTemplates());
        before(engine.GetTemplates());
        popUps = engine.Instantiate(PopUpManager::kTypeName)->GetComponent<PopUpManager>();
        engine.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        input = dynamic_cast<engine::HeadlessInputBackend*>(&engine.GetInputBackend());
        menu = engine.Instantiate(MainMenuTemplates::kMainMenu);
        carousel = menu != nullptr ? menu->GetComponent<MainMenuCarouselController>() : nullptr;
        // Past the layout and the buttons' first frame.
        uitest::RunFrames(engine, 3);
        center = engine.FindObjectOfType<MainMenuCenterView>();
    }
    MenuScene() : MenuScene([](engine::Templates&) {}) {}

    void Click(const engine::Behaviour& widget) {
        input->QueueClick(widget.GetComponent<engine::RectTransform>()->ScreenRect().Center());
        engine.Tick();
    }
    void FinishSlide() { uitest::RunSeconds(engine, carousel->transitionDurationS + 0.1f); }
    static bool Shown(const engine::Behaviour* part) {
        return part != nullptr && part->GetObject().ActiveInHierarchy();
    }

    engine::Engine engine;
    engine::HeadlessInputBackend* input = nullptr;
    PopUpManager* popUps = nullptr;
    engine::Object* menu = nullptr;
    MainMenuCarouselController* carousel = nullptr;
    MainMenuCenterView* center = nullptr;
};

}  // namespace menutest
