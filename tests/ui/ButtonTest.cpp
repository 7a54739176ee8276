/*
 * Checks how buttons, a switch, a fade animation and managed routines behave over time, by driving
 * an engine with simulated pointer input and then running frames or seconds of it. The button
 * tests share ButtonScene, which builds one scaling button with a neighbour and counts its clicks.
 * Where an animation has to finish, the test runs longer than its duration before looking at the
 * result. The last tests cover the routine registry of UIComponentBase: what happens to a named
 * routine when its object is hidden, shown again, replaced or stopped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UITestSupport.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/widgets/CanvasGroup.h"
#include "ui/framework/FadeOutAnimation.h"
#include "ui/framework/SizeButton.h"
#include "ui/framework/TextColorTintButton.h"
#include "ui/framework/UISwitch.h"

namespace {

using engine::PointerButton;
using engine::Vector2;

constexpr Vector2 kOnButton{300.0f, 300.0f};
constexpr Vector2 kBeside{700.0f, 300.0f};

// The click handler captures this, so a scene must stay where it was built and live as long as its
// button can be clicked.
struct ButtonScene {
    explicit ButtonScene(engine::Engine& engine) : screen(engine) {
        engine::Object* root = screen.AddBox("Button", kOnButton, {200.0f, 100.0f});
        screen.AddBox("Beside", kBeside, {200.0f, 100.0f});
        group = root->AddComponent<engine::CanvasGroup>();
        button = root->AddComponent<SizeButton>();
        button->rootRect = root->GetComponent<engine::RectTransform>();
        button->rootCanvasGroup = group;
        // A held button grows to this scale, and the released look is scale 1; the tests tell the
        // two apart by these numbers.
        button->targetScale = 1.2f;
        button->onClick.Subscribe([this] { ++clicks; });
    }
    float Scale() const { return button->GetTransform().LocalScale().x; }

    uitest::UIScreen screen;
    engine::CanvasGroup* group = nullptr;
    SizeButton* button = nullptr;
    int clicks = 0;
};

TEST(ButtonBaseTest, PointerRules) {
    // One pointer action; the button defaults to the left one, so only the secondary-button case
    // has to name it.
    struct Step {
        enum Kind { Down, Up, Move } kind;
        Vector2 at;
        PointerButton button = PointerButton::Left;
    };
    struct Case {
        const char* name;
        bool interactable;
        bool groupInteractable;
        std::vector<Step> steps;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"press and release over the button", true, true, {{Step::Down, kOnButton}, {Step::Up, kOnButton}}, 1},
        {"press, slide off and release beside it",
         true,
         true,
         {{Step::Down, kOnButton}, {Step::Move, kBeside}, {Step::Up, kBeside}},
         0},
        {"press beside and release over it", true, true, {{Step::Down, kBeside}, {Step::Up, kOnButton}}, 0},
        {"secondary button",
         true,
         true,
         {{Step::Down, kOnButton, PointerButton::Right}, {Step::Up, kOnButton, PointerButton::Right}},
         0},
        {"button not interactable", false, true, {{Step::Down, kOnButton}, {Step::Up, kOnButton}}, 0},
        {"group not interactable", true, false, {{Step::Down, kOnButton}, {Step::Up, kOnButton}}, 0},
    };
    // A fresh engine and scene for each case, so clicks and pressed state start from zero.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        engine::Engine engine;
        ButtonScene scene(engine);
        // Both flags are set before the first step, because the rule under test is whether a press
        // is accepted at all.
        scene.button->SetInteractable(test.interactable);
        scene.group->interactable = test.groupInteractable;
        for (const Step& step : test.steps) {
            if (step.kind == Step::Down) scene.screen.Down(step.at, step.button);
            if (step.kind == Step::Up) scene.screen.Up(step.at, step.button);
            if (step.kind == Step::Move) scene.screen.Move(step.at);
        }
        // Leaves time for the scale to return, so the checks see the final look. Every case ends
        // with a release, so whether or not it clicked, the button must be unselected, at rest and
        // at scale 1.
        uitest::RunSeconds(engine, 0.5f);
        EXPECT_EQ(scene.clicks, test.clicks);
        EXPECT_FALSE(scene.button->IsSelected());
        EXPECT_FALSE(scene.button->IsAnimated());
        EXPECT_FLOAT_EQ(scene.Scale(), 1.0f);
    }
}

TEST(ButtonBaseTest, APressShowsThePressedLookUntilReleased) {
    engine::Engine engine;
    ButtonScene scene(engine);
    scene.screen.Down(kOnButton);
    // No release is sent: the button has to keep the pressed look for as long as it is held, not
    // just play it once.
    uitest::RunSeconds(engine, 0.5f);
    EXPECT_TRUE(scene.button->IsSelected());
    EXPECT_TRUE(scene.button->IsAnimated());
    EXPECT_FLOAT_EQ(scene.Scale(), 1.2f);
    // Sliding off restores the released look at once and fires nothing.
    scene.screen.Move(kBeside);
    uitest::RunSeconds(engine, 0.5f);
    EXPECT_FALSE(scene.button->IsSelected());
    EXPECT_FLOAT_EQ(scene.Scale(), 1.0f);
    EXPECT_EQ(scene.clicks, 0);
}

TEST(ButtonBaseTest, ANonInteractableButtonIsDimmed) {
    engine::Engine engine;
    ButtonScene scene(engine);
    engine.Tick();
    EXPECT_FLOAT_EQ(scene.group->alpha, 1.0f);
    scene.button->SetInteractable(false);
    // Read without running a frame, so SetInteractable itself has to change the alpha, both here
    // and when it is switched back on.
    EXPECT_FLOAT_EQ(scene.group->alpha, ButtonBase::kDisabledAlpha);
    scene.button->SetInteractable(true);
    EXPECT_FLOAT_EQ(scene.group->alpha, 1.0f);
}

TEST(ButtonBaseTest, TheTintButtonPulsesWhileIdleAndTakesTheSelectedColourWhenPressed) {
    engine::Engine engine;
    uitest::UIScreen screen(engine);
    engine::Object* root = screen.AddBox("Tint", kOnButton, {200.0f, 100.0f});
    // Kept hidden while the fields are filled in and shown afterwards, so the button becomes
    // active with its text, colours and durations already set.
    root->SetActive(false);
    auto* text = root->AddComponent<engine::Text>();
    auto* button = root->AddComponent<TextColorTintButton>();
    button->buttonText = text;
    button->idleDurationS = 1.0f;
    button->selectedColor = engine::Color::Red();
    button->selectedDurationS = 0.1f;
    root->SetActive(true);
    // Half of the one-second idle duration, so the pulse is caught part way, with an alpha
    // strictly between 0 and 1.
    uitest::RunSeconds(engine, 0.5f);
    EXPECT_LT(text->GetColor().a, 1.0f);
    EXPECT_GT(text->GetColor().a, 0.0f);
    screen.Down(kOnButton);
    // Longer than the 0.1 s change to the selected colour, so the text has reached exact red.
    uitest::RunSeconds(engine, 0.3f);
    EXPECT_EQ(text->GetColor(), engine::Color::Red());
    // Released by sliding off: the pulse starts again from its first colour.
    screen.Move(kBeside);
    // Red has no green in it, so a green above 0.9 shows that the selected colour is gone. The
    // bounds are 0.9 and not 1 because the pulse may already have moved on a little.
    EXPECT_GT(text->GetColor().g, 0.9f);
    EXPECT_GT(text->GetColor().a, 0.9f);
}

TEST(UISwitchTest, ShowsItsStateAfterTheFirstFrameAndFlipsOnClick) {
    engine::Engine engine;
    uitest::UIScreen screen(engine);
    engine::Object* root = screen.AddBox("Switch", kOnButton, {200.0f, 100.0f});
    engine::Object* indicator = screen.AddBox("Indicator", {0.0f, 0.0f}, {160.0f, 60.0f}, root);
    engine::Object* handle = screen.AddBox("Handle", {0.0f, 0.0f}, {60.0f, 60.0f}, indicator);
    // The handle and the indicator lie on top of the switch; if they took the pointer, the clicks
    // below would not land on the switch itself.
    handle->GetComponent<engine::RectTransform>()->raycastTarget = false;
    indicator->GetComponent<engine::RectTransform>()->raycastTarget = false;
    auto* onText = engine.CreateObject("On", root)->AddComponent<engine::Text>();
    auto* offText = engine.CreateObject("Off", root)->AddComponent<engine::Text>();
    auto* handleRect = handle->GetComponent<engine::RectTransform>();
    // Neither end of the travel, which runs from 0 to 100, so finding the handle at 100 later
    // proves that the switch placed it there.
    handleRect->anchoredPosition.x = 33.0f;
    auto* toggle = root->AddComponent<UISwitch>();
    toggle->handle = handleRect;
    toggle->indicator = indicator->GetComponent<engine::RectTransform>();
    toggle->onText = onText;
    toggle->offText = offText;
    toggle->animationTimeS = 0.2f;
    auto* handleImage = handle->AddComponent<engine::Image>();
    toggle->handleImage = handleImage;
    // The blue channel is 1.0 when on and 0.5 when off, so the checks can tell the two colours
    // apart by blue alone.
    toggle->onHandleColor = {0.2f, 0.6f, 1.0f, 1.0f};
    toggle->offHandleColor = {0.5f, 0.5f, 0.5f, 1.0f};
    std::vector<bool> changes;
    toggle->onStateChanged.Subscribe([&changes](bool on) { changes.push_back(on); });

    uitest::RunSeconds(engine, 0.5f);
    // On is the right end of the indicator (its width less the handle's), off the left end.
    EXPECT_TRUE(toggle->IsOn());
    // The indicator is 160 wide and the handle 60, so the handle travels 160 - 60 = 100.
    EXPECT_FLOAT_EQ(toggle->OnPosition(), 100.0f);
    EXPECT_FLOAT_EQ(toggle->OffPosition(), 0.0f);
    EXPECT_FLOAT_EQ(handleRect->anchoredPosition.x, 100.0f);
    EXPECT_FLOAT_EQ(handleImage->GetColor().b, 1.0f);
    EXPECT_FLOAT_EQ(onText->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(offText->Alpha(), 0.0f);
    // Showing the initial state is not a change, so listeners hear nothing until the first click.
    EXPECT_TRUE(changes.empty());

    screen.Click(kOnButton);
    uitest::RunSeconds(engine, 0.5f);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FLOAT_EQ(handleRect->anchoredPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(handleImage->GetColor().b, 0.5f);
    EXPECT_FLOAT_EQ(onText->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(offText->Alpha(), 1.0f);
    // The right click must be ignored. Had it flipped the switch, the list below would hold three
    // entries instead of off and then on.
    screen.Click(kOnButton, PointerButton::Right);
    screen.Click(kOnButton);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST(UIAnimationTest, AnExitAnimationWithoutAHandlerStillCompletes) {
    engine::Engine engine;
    engine::Object* panel = engine.CreateObject("Panel");
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    auto* fade = panel->AddComponent<FadeOutAnimation>();
    fade->rootCanvas = group;
    fade->animationDurationS = 0.2f;
    // No completion handler is given, and the fade must still run to its end and leave the alpha
    // at 0.
    fade->PlayAnimation(nullptr);
    uitest::RunSeconds(engine, 0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

// A component whose routine counts the frames it ran.
class CountingComponent : public UIComponentBase {
public:
    // Counts before it waits, so each step adds one tick, and Count(n) ends after n of them.
    engine::Routine Count(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
    int ticks = 0;
};

TEST(UIComponentBaseTest, ManagedRoutinesStopWhenHiddenRestartWhenShownAndForgetThemselvesAtTheEnd) {
    engine::Engine engine;
    engine::Object* object = engine.CreateObject("Panel");
    auto* component = object->AddComponent<CountingComponent>();
    // The registry is given a function that makes the routine, not a running one, so it can start
    // a new run from the beginning later.
    component->StartManagedRoutine("count", [component] { return component->Count(10); });
    uitest::RunFrames(engine, 3);
    object->SetActive(false);
    const int whenHidden = component->ticks;
    uitest::RunFrames(engine, 5);
    EXPECT_EQ(component->ticks, whenHidden);
    // Hiding stops the run but keeps the record, which is what allows the restart when the object
    // is shown again.
    ASSERT_EQ(component->RoutineCollection().size(), 1u);
    EXPECT_FALSE(component->IsManagedRoutineRunning("count"));

    // Shown again, it starts over and, done, leaves the registry.
    object->SetActive(true);
    // Twelve frames are enough for ten steps and for the routine to end.
    uitest::RunFrames(engine, 12);
    // Ten full steps on top of the earlier ones show a restart from the beginning. If 3 steps had
    // run before hiding, the total is 13, where a resumed routine would have stopped at 10.
    EXPECT_EQ(component->ticks, whenHidden + 10);
    EXPECT_TRUE(component->RoutineCollection().empty());

    // Starting a routine under a registered name replaces the record.
    component->StartManagedRoutine("count", [component] { return component->Count(100); });
    component->StartManagedRoutine("count", [component] { return component->Count(100); });
    EXPECT_EQ(component->RoutineCollection().size(), 1u);
}

// A component whose looping routine restarts itself, once, in its first step. The counters
// live outside the component so an instance left over outlives it safely.
class SelfRestartingComponent : public UIComponentBase {
public:
    // Counts the running instances of Loop: it lives in the coroutine's frame, so the count drops
    // only when that frame is destroyed.
    struct Live {
        explicit Live(int* count) : count(count) { ++*count; }
        ~Live() { --*count; }
        int* count;
    };
    engine::Routine Loop() {
        const Live live(alive);
        // The counter is raised before the nested start, so the second instance sees 1 and does
        // not restart again. Starts therefore ends at 2: 0 to 1 in the first instance, 1 to 2 in
        // its replacement.
        if ((*starts)++ == 0) StartManagedRoutine("loop", [this] { return Loop(); });
        for (;;) {
            ++*ticks;
            co_await engine::NextFrame();
        }
    }
    int* alive = nullptr;
    int* starts = nullptr;
    int* ticks = nullptr;
};

TEST(UIComponentBaseTest, ARoutineThatRestartsItselfInItsFirstStepRunsOnceAndStops) {
    // Declared before the engine, so they are destroyed after it and stay valid while any routine
    // left in the engine is torn down.
    int alive = 0;
    int starts = 0;
    int ticks = 0;
    engine::Engine engine;
    auto* component = engine.CreateObject("Panel")->AddComponent<SelfRestartingComponent>();
    // All three pointers have to be set before the start, because the routine writes through them
    // in its first step.
    component->alive = &alive;
    component->starts = &starts;
    component->ticks = &ticks;
    component->StartManagedRoutine("loop", [component] { return component->Loop(); });
    uitest::RunFrames(engine, 2);
    EXPECT_EQ(starts, 2);
    // Two instances were started but only the replacement may remain; the one that asked for the
    // restart must be gone.
    EXPECT_EQ(alive, 1);
    const int before = ticks;
    uitest::RunFrames(engine, 5);
    // One tick per frame. If the first instance were still looping beside the second, five frames
    // would add 10.
    EXPECT_EQ(ticks - before, 5);
    ASSERT_EQ(component->RoutineCollection().size(), 1u);
    EXPECT_TRUE(component->IsManagedRoutineRunning("loop"));

    component->StopAllManagedRoutines();
    // Checked before another frame runs, so stopping has to destroy the routine's frame at once,
    // not merely keep it from being resumed.
    EXPECT_EQ(alive, 0);
    const int stopped = ticks;
    uitest::RunFrames(engine, 3);
    EXPECT_EQ(ticks, stopped);
    EXPECT_FALSE(component->IsManagedRoutineRunning("loop"));
}

}  // namespace
