/*
 * Builds a bare carousel in code, without the menu's templates, for tests of how screens are
 * placed, shown and focused. CarouselStrip holds the engine, hangs three stretched screens under a
 * content strip and hands them to the carousel, while a recording controller below each screen
 * appends its focus calls to one shared journal. A test first calls Settle so that the layout is
 * made, and then starts slides and steps the engine past their end.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/headless/HeadlessInputBackend.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/RectTransform.h"
#include "ui/UITestSupport.h"
#include "ui/menu/CarouselScreen.h"
#include "ui/menu/CarouselScreenController.h"
#include "ui/menu/MainMenuCarouselController.h"

namespace menutest {

using ScreenType = MainMenuCarouselController::ScreenType;

// A screen controller that writes down when it is focused and unfocused, with the screen's name.
class RecordingScreenController : public CarouselScreenController {
public:
    // Not owned. While it is null, focus calls are dropped without a record.
    std::vector<std::string>* journal = nullptr;

    void FocusScreen() override { Write("focus"); }
    void UnFocusScreen() override { Write("unfocus"); }

private:
    void Write(const char* what) {
        // An entry reads like "focus Right"; the object's name is what tells the three controllers
        // apart.
        if (journal != nullptr) journal->push_back(std::string(what) + " " + GetObject().Name());
    }
};

// A strip of three full-screen screens, each with a recording controller one level below it,
// on a canvas, with the carousel on the canvas.
struct CarouselStrip {
    static constexpr float kSpace = 100.0f;
    static constexpr float kSlideS = 0.25f;

    explicit CarouselStrip(engine::Vector2 window = engine::RectTransform::kReferenceSize) {
        engine.SetScreenSize(window);
        // The event system and the engine get their size from the same value, so they agree for a
        // window of another size too.
        engine.CreateObject("EventSystem")->AddComponent<engine::EventSystem>()->screenSize = window;
        input = dynamic_cast<engine::HeadlessInputBackend*>(&engine.GetInputBackend());
        canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::Object* point = engine.CreateObject("CenterPoint", canvas);
        centerPoint = point->AddComponent<engine::RectTransform>();
        centerPoint->SetSizeDelta({0.0f, 0.0f});
        engine::Object* strip = engine.CreateObject("Content", canvas);
        content = strip->AddComponent<engine::RectTransform>();
        content->Stretch();

        // The fields are filled right after the carousel is added and no frame runs in this
        // constructor, so its first frame finds the strip complete.
        carousel = canvas->AddComponent<MainMenuCarouselController>();
        carousel->centerPoint = centerPoint;
        carousel->content = content;
        carousel->spaceBetweenScreens = kSpace;
        carousel->transitionDurationS = kSlideS;
        carousel->centerScreeen = AddScreen("Center");
        carousel->rightScreeen = AddScreen("Right");
        carousel->leftScreeen = AddScreen("Left");
    }

    CarouselScreen* AddScreen(const std::string& name) {
        engine::Object* object = engine.CreateObject(name, content ? &content->GetObject() : nullptr);
        object->AddComponent<engine::RectTransform>()->Stretch();
        auto* screen = object->AddComponent<CarouselScreen>();
        engine::Object* body = engine.CreateObject("Body", object);
        body->AddComponent<engine::RectTransform>()->Stretch();
        // The controller names the screen in the journal.
        engine::Object* holder = engine.CreateObject(name, body);
        // One journal for all the screens keeps the order of calls between them, such as a focus
        // before another screen's unfocus.
        holder->AddComponent<RecordingScreenController>()->journal = &journal;
        return screen;
    }

    CarouselScreen& Screen(ScreenType type) const { return *carousel->GetScreen(type); }
    // Reads the screen's own flag and not its parents'.
    bool Shown(ScreenType type) const { return Screen(type).GetObject().ActiveSelf(); }
    // X and CenterX both use the carousel's own measure, so their results can be compared
    // directly.
    float X(ScreenType type) const { return MainMenuCarouselController::WorldX(*Screen(type).Area()); }
    float CenterX() const { return MainMenuCarouselController::WorldX(*centerPoint); }

    // Past the frame after the start, where the initial layout is made.
    void Settle() { uitest::RunFrames(engine, 2); }
    // Runs 0.35 s for a slide of 0.25 s, so that rounding in the frame times cannot leave the
    // slide unfinished.
    void FinishSlide() { uitest::RunSeconds(engine, kSlideS + 0.1f); }
    void SlideFully(ScreenType target) {
        carousel->MakeTransitionToScreen(target);
        FinishSlide();
    }

    // The raw pointers below refer to things made in this engine, so they are of no use once the
    // fixture is gone.
    engine::Engine engine;
    engine::HeadlessInputBackend* input = nullptr;
    engine::Object* canvas = nullptr;
    engine::RectTransform* centerPoint = nullptr;
    engine::RectTransform* content = nullptr;
    MainMenuCarouselController* carousel = nullptr;
    // The controllers hold the address of this member, so the fixture must stay where it was built
    // and not be copied or moved.
    std::vector<std::string> journal;
};

}  // namespace menutest
