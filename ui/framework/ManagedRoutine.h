#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

// One registered timed routine of a UI component: how to make it (it can be started again
// after the component was hidden) and the instance now running, if any. The instance records
// its own handle before its first step, so a first step that restarts or stops it is seen.
struct ManagedRoutine {
    std::string name;
    std::function<engine::Routine()> WorkerHandler;
    engine::RoutineHandle RunningInstance;
    std::uint64_t id = 0;
};
