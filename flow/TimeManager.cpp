#include "flow/TimeManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/routines/Scheduler.h"
#include "flow/InGameEvents.h"
#include "scenarios/ScenariosManager.h"
#include "simulation/MapManager.h"

namespace {

constexpr float kSecondsToMilliseconds = 1000.0f;

bool IsClockCounting() {
    const TimeManager* clock = TimeManager::Instance();
    return clock != nullptr && clock->IsTimeCounting();
}

}  // namespace

TimeManager::TimeManager() {
    OnGameTimeUpdate.Subscribe([](float) {});
}

void TimeManager::AttachEvents() {
    if (InGameEvents* events = InGameEvents::Instance()) {
        events->OnTimePaused.Subscribe<&TimeManager::OnTimePausedHandler>(this);
        events->OnBattleEnded.Subscribe<&TimeManager::OnBattleEndedHandler>(this);
    } else {
        engine::Debug::LogWarning("TimeManager: there is no InGameEvents; pause notices do not reach the clock");
    }
    if (MapManager* map = MapManager::Instance()) map->SetTimeCountingQuery(&IsClockCounting);
    if (ScenariosManager* scenarios = ScenariosManager::Instance()) {
        scenarios->OnGameScenarioLoaded.Subscribe<&TimeManager::OnGameScenarioLoadedHandler>(this);
    }
}

void TimeManager::DetachEvents() {
    if (InGameEvents* events = InGameEvents::Instance()) {
        events->OnTimePaused.Unsubscribe<&TimeManager::OnTimePausedHandler>(this);
        events->OnBattleEnded.Unsubscribe<&TimeManager::OnBattleEndedHandler>(this);
    }
    if (ScenariosManager* scenarios = ScenariosManager::Instance()) {
        scenarios->OnGameScenarioLoaded.Unsubscribe<&TimeManager::OnGameScenarioLoadedHandler>(this);
    }
    // Without the clock the map goes back to ticking on its own.
    if (MapManager* map = MapManager::Instance()) map->SetTimeCountingQuery({});
}

void TimeManager::LoadManager(TimeManagerMemento& memento) {
    currentMilisecondsCounter = memento.CurrentMsCounterSave();
}

// The editor's new-scenario sequence has unloaded content just before, which killed the routine.
void TimeManager::CreateNewScenario() {
    isTimeCounting = false;
    hasBattleEnded = false;
    currentMilisecondsCounter = 0.0f;
}

void TimeManager::LoadContent() {}

void TimeManager::UnloadContent() {
    StopTimeRoutine();
    currentMilisecondsCounter = 0.0f;
    isTimeCounting = false;
    hasBattleEnded = false;
}

void TimeManager::OnGameScenarioLoadedHandler() {
    // Two counting routines would count every frame twice.
    StopTimeRoutine();
    hasBattleEnded = false;
    isTimeCounting = true;
    timeRoutine = StartRoutine(_CountTime(), engine::Segment::Update);
}

// Pop-ups pause on showing and resume on hiding and closing, also after the end (a pop-up
// refused under the result reports a pause and two resumes); none of that may restart a battle
// that is over.
void TimeManager::OnTimePausedHandler(bool isPaused) { isTimeCounting = !isPaused && !hasBattleEnded; }

void TimeManager::OnBattleEndedHandler() {
    hasBattleEnded = true;
    isTimeCounting = false;
}

engine::Routine TimeManager::_CountTime() {
    while (true) {
        co_await engine::NextFrame();
        if (!isTimeCounting) continue;
        currentMilisecondsCounter =
            currentMilisecondsCounter + GetEngine().GetTime().deltaTime * kSecondsToMilliseconds;
        OnGameTimeUpdate.Raise(currentMilisecondsCounter);
    }
}

void TimeManager::StopTimeRoutine() {
    if (timeRoutine.IsValid()) GetEngine().GetScheduler().Kill(timeRoutine);
    timeRoutine = {};
}
