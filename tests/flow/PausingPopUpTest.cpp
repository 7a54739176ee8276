/*
 * Checks how pop-ups marked to pause act on the scenario clock. A template sets the mark on the
 * pop-up's model, the pop-up manager shows or queues the pop-up, and the notices reach the clock
 * through the event hub, so the parts have to be attached before anything is shown. The first test
 * covers a running scenario, where closing starts the clock again; the second covers an ended
 * battle, where it must stay stopped.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "flow/EndOfScenarioFixture.h"
#include "flow/InGameEvents.h"
#include "flow/TimeManager.h"
#include "ui/popups/PopUpController.h"
#include "ui/popups/PopUpManager.h"
#include "ui/popups/PopUpModel.h"
#include "ui/popups/PopUpView.h"

namespace {

// Given the in-game event hub, the clock and the pop-up manager wired as the game wires them.
TEST(PausingPopUpTest, APopUpMarkedToPauseStopsTheClockWhileShownAndStartsItWhenClosed) {
    engine::Engine engine;
    // Runs when the pop-up is built from its template, so the mark is already set when the pop-up
    // is first shown.
    engine.GetTemplates().Register("Pausing", [](engine::Object& root) {
        root.AddComponent<PopUpModel>()->isPauseOnEnable = true;
        root.AddComponent<PopUpView>();
        root.AddComponent<PopUpController>();
    });
    engine::Object* managers = engine.CreateObject("Managers");
    auto* events = managers->AddComponent<InGameEvents>();
    auto* clock = managers->AddComponent<TimeManager>();
    auto* popUps = managers->AddComponent<PopUpManager>();
    events->AttachEvents();
    clock->AttachEvents();
    popUps->AttachEvents();

    // Called directly in place of loading a scenario, to start the clock.
    clock->OnGameScenarioLoadedHandler();
    engine.Tick();
    ASSERT_TRUE(clock->IsTimeCounting());

    PopUpController* shown = popUps->ShowPopUp<PopUpController>("Pausing", false);
    ASSERT_NE(shown, nullptr);
    engine.Tick();
    EXPECT_FALSE(clock->IsTimeCounting());
    // Read after the frame in which the pause took hold. A stopped clock adds nothing, so the two
    // readings can be compared exactly although they are floats.
    const float frozen = clock->CurrentMilisecondsCounter();
    engine.Tick();
    EXPECT_EQ(clock->CurrentMilisecondsCounter(), frozen);

    shown->ClosePopUp();
    // Leaves the closing time to finish and the clock time to run on past the frozen reading.
    for (int frame = 0; frame < 60; ++frame) engine.Tick();
    EXPECT_TRUE(clock->IsTimeCounting());
    EXPECT_GT(clock->CurrentMilisecondsCounter(), frozen);
}

// A battle of the player (1) against one computer side that has just ended, with the pop-up
// manager of the game: a pausing pop-up (the in-battle menu) and a non-pausing one of higher
// priority (standing in for the result pop-up). Whatever the pausing pop-up does, its resume
// notices must not start the clock again.
TEST(PausingPopUpTest, AfterTheBattleHasEndedNoPopUpStartsTheClockAgain) {
    enum class End { WIN, LOSS };
    // The cases differ in when the pausing pop-up gives its resume notice: without having been
    // shown, after being shown on its own, or after waiting behind another one.
    enum class Action { REFUSED_UNDER_A_HIGHER_ONE, SHOWN_AND_CLOSED, QUEUED_SHOWN_WHEN_THE_HIGHER_ONE_CLOSES };
    struct Case {
        const char* what;
        End end;
        Action action;
    };
    const Case cases[] = {
        {"win, refused", End::WIN, Action::REFUSED_UNDER_A_HIGHER_ONE},
        {"win, shown and closed", End::WIN, Action::SHOWN_AND_CLOSED},
        {"win, queued then shown and closed", End::WIN, Action::QUEUED_SHOWN_WHEN_THE_HIGHER_ONE_CLOSES},
        {"loss, refused", End::LOSS, Action::REFUSED_UNDER_A_HIGHER_ONE},
        {"loss, shown and closed", End::LOSS, Action::SHOWN_AND_CLOSED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, because an ended battle cannot serve the next one.
        clocktest::EndOfScenarioFixture game(1);
        engine::Engine& engine = game.battle.engine;
        engine.GetTemplates().Register("Pausing", [](engine::Object& root) {
            root.AddComponent<PopUpModel>()->isPauseOnEnable = true;
            root.AddComponent<PopUpView>();
            root.AddComponent<PopUpController>()->prority = PopUpPrority::NORMAL;
        });
        engine.GetTemplates().Register("Result", [](engine::Object& root) {
            root.AddComponent<PopUpModel>();
            root.AddComponent<PopUpView>();
            root.AddComponent<PopUpController>()->prority = PopUpPrority::HIGH;
        });
        auto* popUps = engine.CreateObject("PopUps")->AddComponent<PopUpManager>();
        popUps->AttachEvents();
        game.battle.AddNode(1, 0.0f, 0.0f, 10);
        game.battle.AddNode(2, 4.0f, 0.0f, 10);
        game.StartBattle();
        game.battle.Frames(3);
        ASSERT_TRUE(game.clock->IsTimeCounting());

        // The side handed in is the one that has lost: 2, the computer, makes it a win and 1, the
        // player, a loss.
        game.events->CheckGameOverState(game.battle.Parent(c.end == End::WIN ? 2 : 1));
        ASSERT_FALSE(game.clock->IsTimeCounting()) << "the end stopped the clock";
        // Compared exactly at the end, so a clock that ran for even a moment and stopped again is
        // caught too.
        const float endedAt = game.clock->CurrentMilisecondsCounter();

        switch (c.action) {
            case Action::REFUSED_UNDER_A_HIGHER_ONE:
                ASSERT_NE(popUps->ShowPopUp<PopUpController>("Result", false), nullptr);
                // The last argument decides what happens under a pop-up of higher priority. With
                // false the request is refused and gives null; with true, as in the queued case
                // below, it waits and a controller is returned at once.
                EXPECT_EQ(popUps->ShowPopUp<PopUpController>("Pausing", false), nullptr);
                break;
            case Action::SHOWN_AND_CLOSED: {
                PopUpController* menu = popUps->ShowPopUp<PopUpController>("Pausing", false);
                ASSERT_NE(menu, nullptr);
                // Lets the pop-up be on screen for a while, so that closing it is a real resume.
                game.battle.Frames(2);
                menu->ClosePopUp();
                break;
            }
            case Action::QUEUED_SHOWN_WHEN_THE_HIGHER_ONE_CLOSES: {
                PopUpController* result = popUps->ShowPopUp<PopUpController>("Result", false);
                ASSERT_NE(result, nullptr);
                ASSERT_NE(popUps->ShowPopUp<PopUpController>("Pausing", true), nullptr);
                result->ClosePopUp();
                // Time for the first pop-up to go and the queued one to take its place.
                game.battle.Frames(2);
                ASSERT_NE(popUps->CurrentPopUp(), nullptr);
                // Taken from the manager, since it is the pop-up now on screen that has to be
                // closed.
                popUps->CurrentPopUp()->ClosePopUp();
                break;
            }
        }
        // Gives resume notices that arrive some frames late the time to do their harm before the
        // check.
        game.battle.Frames(30);
        EXPECT_FALSE(game.clock->IsTimeCounting());
        EXPECT_EQ(game.clock->CurrentMilisecondsCounter(), endedAt);
    }
}

}  // namespace
