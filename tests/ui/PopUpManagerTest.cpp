/*
 * Checks how a pop-up manager decides which pop-up is on screen, which ones wait in its queue and
 * which are destroyed, along with pausing, timed closing and the loading bar. The tests build a
 * fresh engine and then a PopUpScene, which registers templates and counts the manager's events;
 * pop-ups are shown by template name and closed through their controllers. The engine has to be
 * built first and outlive the scene, which holds a reference to it. Destroyed pop-ups are read
 * through raw pointers just before the next frame runs; where frames run first, an engine::Ref is
 * asked instead.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/core/Debug.h"
#include "engine/widgets/Image.h"
#include "ui/framework/FadeOutAnimation.h"
#include "ui/framework/UITemplates.h"
#include "ui/popups/LoadingPopUpController.h"
#include "ui/popups/PopUpManager.h"

namespace {

// Adds nothing to its base, but being a separate type it lets lookups by controller type tell two
// kinds of pop-up apart.
class OtherPopUpController : public PopUpController {};

// The manager and pop-up templates "P<priority>" (queued or not is the caller's choice),
// an overlap template, one that pauses the game and one that closes itself.
struct PopUpScene {
    explicit PopUpScene(engine::Engine& engine) : engine(engine) {
        UITemplates::Register(engine.GetTemplates());
        manager = engine.Instantiate(PopUpManager::kTypeName)->GetComponent<PopUpManager>();
        // These callbacks capture this, so the scene must stay at one address: do not copy or move
        // it while the manager can still call them.
        manager->SetPauseTimeNotice([this](bool paused) { pauses.push_back(paused); });
        manager->OnPopUpClosed.Subscribe([this](PopUpController*) { ++closedEvents; });
        manager->OnOverlapPopUpOpen.Subscribe([this] { ++overlapOpened; });
        manager->OnOverlapPopUpClose.Subscribe([this] { ++overlapClosed; });
        for (const PopUpPrority prority : {PopUpPrority::MINIMUM, PopUpPrority::NORMAL, PopUpPrority::MEDIUM,
                                           PopUpPrority::HIGH, PopUpPrority::VERY_HIGH, PopUpPrority::OVERLAP}) {
            // The name carries the number of the enum value, so Show(15) asks for "P15" and
            // Show(-1) for the overlap template.
            Register(fmt::format("P{}", static_cast<int>(prority)), prority, false, 0.0f);
        }
        Register("Pausing", PopUpPrority::NORMAL, true, 0.0f);
        Register("AutoClose", PopUpPrority::NORMAL, false, 2500.0f);
        // Sets no prority and adds no PopUpView; in the lookup test it waits hidden in the queue
        // and is found by its controller type.
        engine.GetTemplates().Register("Other", [](engine::Object& root) {
            root.AddComponent<PopUpModel>();
            root.AddComponent<OtherPopUpController>();
        });
    }

    // The inner lambda runs later, when a pop-up is made from the template, so it captures the
    // settings by value. The closing time is in milliseconds, while the tests run in seconds: 2500
    // means 2.5 s.
    void Register(const std::string& name, PopUpPrority prority, bool pause, float autoCloseMs) {
        engine.GetTemplates().Register(name, [prority, pause, autoCloseMs](engine::Object& root) {
            auto* model = root.AddComponent<PopUpModel>();
            model->isPauseOnEnable = pause;
            model->autoCloseTime = autoCloseMs;
            root.AddComponent<PopUpView>();
            root.AddComponent<PopUpController>()->prority = prority;
        });
    }

    // Returns null when the pop-up is refused and not queued; a queued one comes back non-null
    // even while it stays hidden.
    PopUpController* Show(int prority, bool queued = false) {
        return manager->ShowPopUp<PopUpController>(fmt::format("P{}", prority), queued);
    }
    // Reads through the raw pointer, so a destroyed pop-up may be passed just until its memory
    // goes at the end of the frame. Use Alive with a Ref after that.
    static bool Shown(const PopUpController* popUp) {
        return popUp != nullptr && !popUp->GetObject().IsDestroyed() && popUp->GetObject().ActiveSelf();
    }
    static bool Alive(engine::Ref<PopUpController> popUp) { return popUp.Get() != nullptr; }

    engine::Engine& engine;
    PopUpManager* manager = nullptr;
    // Holds the pause notices in order, so a test can check the latest one or the exact sequence.
    std::vector<bool> pauses;
    int closedEvents = 0;
    int overlapOpened = 0;
    int overlapClosed = 0;
};

// Each case shows one pop-up and then another, neither queued. An equal priority is enough to
// replace, as 10 then 10 shows; 10 then 5 leaves the first in place.
TEST(PopUpManagerTest, ANewPopUpReplacesTheCurrentOneOnlyWithAtLeastItsPriority) {
    struct Case {
        int current;
        int incoming;
        bool shown;
    };
    const std::vector<Case> cases = {{10, 5, false}, {10, 10, true}, {10, 15, true}, {20, 0, false}, {0, 0, true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.current) + " then " + std::to_string(test.incoming));
        engine::Engine engine;
        PopUpScene scene(engine);
        // Held as a Ref because a replaced pop-up is destroyed at once, and the Ref then reads as
        // null without a frame having run.
        engine::Ref<PopUpController> first = scene.Show(test.current);
        ASSERT_EQ(scene.manager->CurrentPopUp(), first.Get());
        PopUpController* second = scene.Show(test.incoming);
        EXPECT_EQ(second != nullptr, test.shown);
        EXPECT_EQ(PopUpScene::Alive(first), !test.shown);
        EXPECT_EQ(scene.manager->CurrentPopUp(), test.shown ? second : first.Get());
        EXPECT_TRUE(PopUpScene::Shown(scene.manager->CurrentPopUp()));
        // Exactly one close is reported either way: the replaced pop-up's when the new one is
        // shown, or the refused newcomer's when it is not.
        EXPECT_EQ(scene.closedEvents, 1);
    }
}

TEST(PopUpManagerTest, QueuedPopUpsComeBackHighestFirstAndTheEarliestAmongEquals) {
    engine::Engine engine;
    PopUpScene scene(engine);
    PopUpController* current = scene.Show(20);
    // Too low to replace the 20 on screen, but being queued it is kept hidden instead of being
    // refused.
    PopUpController* earlyHigh = scene.Show(15, true);
    PopUpController* lateHigh = scene.Show(15, true);
    PopUpController* veryHigh = scene.Show(20, true);
    ASSERT_NE(earlyHigh, nullptr);
    EXPECT_FALSE(PopUpScene::Shown(earlyHigh));
    // The queued 20 took over from the equal current one, which was not queued.
    EXPECT_EQ(scene.manager->CurrentPopUp(), veryHigh);
    EXPECT_TRUE(current->GetObject().IsDestroyed());
    // The queue keeps the order of arrival and still holds the pop-up on screen. Priority counts
    // when the next one is picked, not when one is added.
    EXPECT_EQ(scene.manager->PopUpsQueue(), (std::vector<PopUpController*>{earlyHigh, lateHigh, veryHigh}));

    // Closing takes the 20 out of the queue and leaves two 15s, so the earlier one comes up first,
    // then the later one.
    veryHigh->ClosePopUp();
    EXPECT_EQ(scene.manager->CurrentPopUp(), earlyHigh);
    EXPECT_TRUE(PopUpScene::Shown(earlyHigh));
    earlyHigh->ClosePopUp();
    EXPECT_EQ(scene.manager->CurrentPopUp(), lateHigh);
    lateHigh->ClosePopUp();
    EXPECT_EQ(scene.manager->CurrentPopUp(), nullptr);
    EXPECT_TRUE(scene.manager->PopUpsQueue().empty());
}

TEST(PopUpManagerTest, AQueuedCurrentPopUpStepsAsideAndReturns) {
    engine::Engine engine;
    PopUpScene scene(engine);
    // Nothing is on screen yet, so it is shown at once, and it stays in the queue while displayed.
    // That is why the next pop-up of equal priority hides it instead of destroying it.
    PopUpController* queued = scene.Show(10, true);
    PopUpController* newer = scene.Show(10);
    EXPECT_EQ(scene.manager->CurrentPopUp(), newer);
    EXPECT_FALSE(PopUpScene::Shown(queued));
    EXPECT_TRUE(scene.manager->IsPopUpInQueue(queued));
    newer->ClosePopUp();
    EXPECT_EQ(scene.manager->CurrentPopUp(), queued);
    EXPECT_TRUE(PopUpScene::Shown(queued));
}

TEST(PopUpManagerTest, LookupsAndDestroyedPopUps) {
    engine::Engine engine;
    PopUpScene scene(engine);
    PopUpController* current = scene.Show(15);
    auto* other = scene.manager->ShowPopUp<OtherPopUpController>("Other", true);
    EXPECT_TRUE(scene.manager->IsPopUpDisplayed<PopUpController>());
    EXPECT_FALSE(scene.manager->IsPopUpDisplayed<OtherPopUpController>());
    EXPECT_EQ(scene.manager->GetPopUpController<OtherPopUpController>(), other);
    // True with a single pop-up of this type, and a hidden one waiting in the queue is enough.
    EXPECT_TRUE(scene.manager->CheckDoublePopUp<OtherPopUpController>());

    // A scene change destroys pop-ups without a close; a destroyed current one lets the next in.
    engine.Destroy(&current->GetObject());
    engine.Destroy(&other->GetObject());
    // Priority 0 would lose to the 15 if the destroyed pop-up still counted as current. The queue
    // also has to drop its entry for the destroyed "Other".
    PopUpController* low = scene.Show(0);
    EXPECT_EQ(scene.manager->CurrentPopUp(), low);
    EXPECT_TRUE(scene.manager->PopUpsQueue().empty());
    EXPECT_FALSE(scene.manager->CheckDoublePopUp<OtherPopUpController>());

    // A template of another controller kind, a missing one or a template field left empty
    // shows nothing.
    engine::LogCapture log;
    // The win and OK/cancel calls below take their template from these fields, so each of them
    // logs the message counted further down.
    scene.manager->winPopUp.clear();
    scene.manager->okCancelPopUp.clear();
    // "P5" carries a plain PopUpController, which is not an OtherPopUpController, so the typed
    // request finds no match.
    EXPECT_EQ(scene.manager->ShowPopUp<OtherPopUpController>("P5", false), nullptr);
    EXPECT_EQ(scene.manager->ShowPopUp<PopUpController>("Nowhere", false), nullptr);
    EXPECT_EQ(scene.manager->ShowWinPopUp(1000.0f), nullptr);
    EXPECT_EQ(scene.manager->ShowOkCancelPopUp("RESET_INFO", [] {}), nullptr);
    EXPECT_TRUE(log.Contains("\"P5\" has no controller"));
    EXPECT_TRUE(log.Contains("\"Nowhere\" does not exist"));
    EXPECT_EQ(log.Count("no pop-up template set"), 2);
    // The failed requests must leave the pop-up on screen untouched.
    EXPECT_EQ(scene.manager->CurrentPopUp(), low);
}

// An overlap pop-up has a slot of its own beside the current one, so opening or closing it never
// changes CurrentPopUp here. Replacing one overlap with another counts as a close and an open:
// after the second, 2 opened and 1 closed.
TEST(PopUpManagerTest, AnOverlapPopUpStandsAboveAndASecondOneClosesTheFirst) {
    engine::Engine engine;
    PopUpScene scene(engine);
    PopUpController* current = scene.Show(10);
    PopUpController* overlap = scene.Show(-1);
    EXPECT_EQ(scene.manager->CurrentPopUp(), current);
    EXPECT_TRUE(PopUpScene::Shown(current));
    EXPECT_EQ(scene.manager->OverlapPopUp(), overlap);
    EXPECT_EQ(scene.overlapOpened, 1);

    PopUpController* second = scene.Show(-1);
    EXPECT_TRUE(overlap->GetObject().IsDestroyed());
    EXPECT_EQ(scene.manager->OverlapPopUp(), second);
    EXPECT_EQ(scene.overlapOpened, 2);
    EXPECT_EQ(scene.overlapClosed, 1);
    second->ClosePopUp();
    EXPECT_EQ(scene.manager->OverlapPopUp(), nullptr);
    EXPECT_EQ(scene.overlapClosed, 2);
    EXPECT_EQ(scene.manager->CurrentPopUp(), current);
}

TEST(PopUpModelTest, APausingPopUpPausesWhileShown) {
    engine::Engine engine;
    PopUpScene scene(engine);
    // Queued so that the newer pop-up hides it instead of destroying it, which lets the test see
    // it pause a second time.
    PopUpController* pausing = scene.manager->ShowPopUp<PopUpController>("Pausing", true);
    ASSERT_TRUE(PopUpScene::Shown(pausing));
    EXPECT_EQ(scene.pauses.back(), true);
    // Hidden under a newer pop-up: the clock runs again; back on screen: paused again.
    PopUpController* newer = scene.Show(5);
    EXPECT_EQ(scene.pauses.back(), false);
    newer->ClosePopUp();
    EXPECT_EQ(scene.pauses.back(), true);
    // Cleared so that the last check sees the closing alone, which must give one notice to run the
    // clock and nothing more.
    scene.pauses.clear();
    pausing->ClosePopUp();
    EXPECT_EQ(scene.pauses, (std::vector<bool>{false}));
}

// The closing time stands still while an overlap pop-up is open. With an overlap from 2 s to 5 s,
// 0.5 s of the 2.5 s is left, so the close comes at 5.5 s.
TEST(PopUpModelTest, AutoCloseAndItsWaitUnderAnOverlapPopUp) {
    struct Case {
        const char* name;
        float overlapAtS;  // below 0: no overlap pop-up
        float overlapForS;
        float closesAtS;
    };
    const std::vector<Case> cases = {
        {"no overlap", -1.0f, 0.0f, 2.5f},
        {"overlap from 2 s for 3 s: the wait resumes with 0.5 s left", 2.0f, 3.0f, 5.5f},
        {"overlap at once for 1 s", 0.0f, 1.0f, 3.5f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        engine::Engine engine;
        PopUpScene scene(engine);
        // A Ref is needed because the pop-up is destroyed while frames run, after which a raw
        // pointer would dangle.
        engine::Ref<PopUpController> popUp = scene.manager->ShowPopUp<PopUpController>("AutoClose", false);
        ASSERT_TRUE(PopUpScene::Alive(popUp));
        float elapsed = 0.0f;
        if (test.overlapAtS >= 0.0f) {
            // With 0 s no frame runs, so the overlap opens before any of the closing time has
            // passed.
            uitest::RunSeconds(engine, test.overlapAtS);
            PopUpController* overlap = scene.Show(-1);
            uitest::RunSeconds(engine, test.overlapForS);
            EXPECT_TRUE(PopUpScene::Alive(popUp));
            overlap->ClosePopUp();
            elapsed = test.overlapAtS + test.overlapForS;
        }
        // Stops 0.1 s before the expected close, and the next run ends 0.1 s after it. In the 5.5
        // s case, 5 s have passed, so this runs 0.4 s, or 24 frames, and then 12 more.
        uitest::RunSeconds(engine, test.closesAtS - elapsed - 0.1f);
        EXPECT_TRUE(PopUpScene::Alive(popUp));
        uitest::RunSeconds(engine, 0.2f);
        EXPECT_FALSE(PopUpScene::Alive(popUp));
        EXPECT_EQ(scene.manager->CurrentPopUp(), nullptr);
    }
}

TEST(LoadingPopUpTest, TheBarFillsWithTheProgressAndIsFullWhenClosed) {
    engine::Engine engine;
    PopUpScene scene(engine);
    // The 8 is the progress that fills the bar, so a progress of 1 gives 1/8 = 0.125.
    LoadingPopUpController* loading = scene.manager->ShowLoadingPopUp(8.0f);
    ASSERT_NE(loading, nullptr);
    auto* view = loading->GetView<LoadingPopUpVIew>();
    ASSERT_NE(view, nullptr);
    engine::Image* bar = view->fillBar;
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
    for (const auto& [progress, fill] :
         std::vector<std::pair<float, float>>{{1.0f, 0.125f}, {4.0f, 0.5f}, {8.0f, 1.0f}}) {
        loading->RefreshPopUp(progress);
        EXPECT_FLOAT_EQ(bar->FillAmount(), fill);
    }
    // Takes the bar back to a quarter, so that the full bar seen after the close comes from the
    // close and not from the last step of the loop.
    loading->RefreshPopUp(2.0f);
    // The close fades the pop-up out before it goes.
    loading->ClosePopUp();
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
    // The close has begun but no frame has run, so the pop-up must still exist; half a second
    // later the fade is over and the Ref reads as null.
    engine::Ref<LoadingPopUpController> closing(loading);
    EXPECT_TRUE(closing.Get() != nullptr);
    uitest::RunSeconds(engine, 0.5f);
    EXPECT_EQ(closing.Get(), nullptr);
}

}  // namespace
