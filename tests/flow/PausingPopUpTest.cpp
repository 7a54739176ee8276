#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "flow/InGameEvents.h"
#include "flow/TimeManager.h"
#include "ui/PopUpController.h"
#include "ui/PopUpManager.h"
#include "ui/PopUpModel.h"
#include "ui/PopUpView.h"

namespace {

// Given the in-game event hub, the clock and the pop-up manager wired as the game wires them.
TEST(PausingPopUpTest, APopUpMarkedToPauseStopsTheClockWhileShownAndStartsItWhenClosed) {
    engine::Engine engine;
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

    clock->OnGameScenarioLoadedHandler();
    engine.Tick();
    ASSERT_TRUE(clock->IsTimeCounting());

    PopUpController* shown = popUps->ShowPopUp<PopUpController>("Pausing", false);
    ASSERT_NE(shown, nullptr);
    engine.Tick();
    EXPECT_FALSE(clock->IsTimeCounting());
    const float frozen = clock->CurrentMilisecondsCounter();
    engine.Tick();
    EXPECT_EQ(clock->CurrentMilisecondsCounter(), frozen);

    shown->ClosePopUp();
    for (int frame = 0; frame < 60; ++frame) engine.Tick();
    EXPECT_TRUE(clock->IsTimeCounting());
    EXPECT_GT(clock->CurrentMilisecondsCounter(), frozen);
}

}  // namespace
