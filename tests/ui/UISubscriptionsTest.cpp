/*
 * Checks that a view's button subscriptions follow the visibility of its window: attached while
 * shown, gone while hidden, and harmless once the button is dead. ProbeScreen builds a button and
 * a separate window with a view and a UIController, and the tests hide, show or destroy these and
 * compare the button's handler count with the clicks the view saw.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Button.h"
#include "ui/framework/UIController.h"
#include "ui/framework/UIView.h"

namespace {

// A view that listens to one button the way the game's screens do.
class ProbeSubscribingView : public UIView {
public:
    engine::Button* button = nullptr;
    int clicks = 0;

    // Does not check for an earlier attach, so calling it twice adds two handlers. One Clear in
    // DettachEvents removes them both.
    void AttachEvents() override {
        if (button != nullptr) subscriptions.Add<&ProbeSubscribingView::OnClicked>(button->OnClick, this);
    }
    void DettachEvents() override { subscriptions.Clear(); }

private:
    void OnClicked() { ++clicks; }
};

struct ProbeScreen {
    explicit ProbeScreen(engine::Engine& engine) : screen(engine) {
        buttonObject = screen.AddBox("Button", {300.0f, 300.0f}, {100.0f, 100.0f});
        button = buttonObject->AddComponent<engine::Button>();
        window = screen.AddBox("Window", {900.0f, 300.0f}, {100.0f, 100.0f});
        view = window->AddComponent<ProbeSubscribingView>();
        // Set before the controller is added, because AttachEvents skips a null button and the
        // view would then hear no clicks.
        view->button = button;
        window->AddComponent<UIController>();
        engine.Tick();
    }

    uitest::UIScreen screen;
    engine::Object* buttonObject = nullptr;
    engine::Button* button = nullptr;
    engine::Object* window = nullptr;
    ProbeSubscribingView* view = nullptr;
};

TEST(UISubscriptionsTest, HidingTheWindowDetachesAndShowingAttachesOnce) {
    engine::Engine engine;
    ProbeScreen probe(engine);
    EXPECT_EQ(probe.button->OnClick.Count(), 1);
    probe.screen.Click({300.0f, 300.0f});
    EXPECT_EQ(probe.view->clicks, 1);

    probe.window->SetActive(false);
    EXPECT_EQ(probe.button->OnClick.Count(), 0);
    // The button itself is still active and takes the click; the count stays at 1 because the view
    // no longer listens.
    probe.screen.Click({300.0f, 300.0f});
    EXPECT_EQ(probe.view->clicks, 1);

    probe.window->SetActive(true);
    EXPECT_EQ(probe.button->OnClick.Count(), 1);
}

TEST(UISubscriptionsTest, AttachingTwiceThenDetachingLeavesNoHandler) {
    engine::Engine engine;
    ProbeScreen probe(engine);
    // The shown window has already attached once, so this makes the second handler.
    probe.view->AttachEvents();
    EXPECT_EQ(probe.button->OnClick.Count(), 2);
    probe.view->DettachEvents();
    EXPECT_EQ(probe.button->OnClick.Count(), 0);
}

// The button goes (and its memory with it at the end of the frame) before its window: hiding
// and destroying the window must not reach the dead button.
TEST(UISubscriptionsTest, AButtonDestroyedBeforeItsWindowIsNotTouched) {
    engine::Engine engine;
    ProbeScreen probe(engine);
    engine.Destroy(probe.buttonObject);
    engine.Tick();
    engine.Tick();
    // Hiding makes the view detach although its button is gone. There is nothing to compare here:
    // the test passes if this and the destroy below run without touching freed memory.
    probe.window->SetActive(false);
    engine.Destroy(probe.window);
    engine.Tick();
}

}  // namespace
