/*
 * Links a suspending wait to its scheduler through the context in the coroutine's promise, which
 * an awaited child copies from its parent.
 */
#include "engine/routines/RoutineWaits.h"

#include "engine/core/Debug.h"
#include "engine/routines/Scheduler.h"

namespace engine::detail {

void Park(Routine::Handle routine, const WaitRequest& request) {
    const RoutineContext& context = routine.promise().context;
    if (context.scheduler == nullptr) {
        Debug::LogError("A routine waited without being started by a scheduler; it will never resume");
        return;
    }
    context.scheduler->Park(context.slot, routine, request);
}

// Without a scheduler the result has generation 0, which no slot uses.
RoutineHandle HandleOf(Routine::Handle routine) noexcept {
    const RoutineContext& context = routine.promise().context;
    return context.scheduler != nullptr ? context.scheduler->HandleAt(context.slot) : RoutineHandle{};
}

}  // namespace engine::detail
