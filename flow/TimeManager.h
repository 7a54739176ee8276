#pragma once

#include <string_view>

#include "common/IContentLoadable.h"
#include "common/SingletonScenarioSaveableManager.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "flow/TimeManagerMemento.h"

// The scenario clock. While it counts, a per-frame routine adds each frame's elapsed time in
// milliseconds and announces the new value; while it does not, the battle is frozen: the map's
// tick (and the computer sides) ask IsTimeCounting every frame.
//
// Stopped (no routine, not counting) after construction and UnloadContent; Running once the
// scenario-loaded handler started the routine; Paused (routine alive, not counting) after a
// pause notice. The last pause or resume notice wins, until the battle-ended notice: from then
// on the clock stays paused, whatever pop-ups report, until the next scenario starts.
class TimeManager : public SingletonScenarioSaveableManager<TimeManager, TimeManagerMemento>,
                    public SaveLoadSystem::IContentLoadable {
public:
    static constexpr std::string_view kTypeName = "TimeManager";

    TimeManager();

    float CurrentMilisecondsCounter() const { return currentMilisecondsCounter; }
    bool IsTimeCounting() const { return isTimeCounting; }
    void SetIsTimeCounting(bool value) { isTimeCounting = value; }
    engine::RoutineHandle TimeRoutine() const { return timeRoutine; }

    // Subscribes the pause handler to InGameEvents and the start to the scenario manager's
    // scenario-loaded event, and makes the map's tick ask this clock.
    void AttachEvents() override;
    void DetachEvents() override;
    void LoadManager(TimeManagerMemento& memento) override;
    void CreateNewScenario() override;
    void LoadContent() override;
    void UnloadContent() override;

    // Starts counting from the restored counter; a routine from an earlier start is replaced.
    void OnGameScenarioLoadedHandler();
    void OnTimePausedHandler(bool isPaused);
    void OnBattleEndedHandler();

    engine::Event<float> OnGameTimeUpdate;

private:
    engine::Routine _CountTime();
    void StopTimeRoutine();

    float currentMilisecondsCounter = 0.0f;
    bool isTimeCounting = false;
    bool hasBattleEnded = false;
    engine::RoutineHandle timeRoutine;
};
