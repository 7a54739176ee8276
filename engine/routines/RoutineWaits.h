#pragma once

#include <functional>
#include <utility>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {

namespace detail {

enum class WaitKind { NextFrame, Seconds, EndOfFrame, FixedStep, Until };

struct WaitRequest {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;
    const std::function<bool()>* predicate = nullptr;
};

void Park(Routine::Handle routine, const WaitRequest& request);
RoutineHandle HandleOf(Routine::Handle routine) noexcept;

}  // namespace detail

// What a routine can wait for. Every wait suspends: none resumes in the same pass of its
// segment, so a loop of waits never stalls a frame. See Scheduler for when each one ends.

// The next run of the routine's segment (the next frame, or the next slow tick).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const { detail::Park(routine, {detail::WaitKind::NextFrame}); }
    void await_resume() const noexcept {}
};

// Seconds of scaled game time (slow segment: of slow-segment time); 0 or less waits one run.
struct WaitSeconds {
    explicit WaitSeconds(float seconds) : seconds(seconds) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const {
        detail::Park(routine, {detail::WaitKind::Seconds, static_cast<double>(seconds)});
    }
    void await_resume() const noexcept {}

    float seconds;
};

// The end of the frame, after drawing (the current frame when it has not reached it yet).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const { detail::Park(routine, {detail::WaitKind::EndOfFrame}); }
    void await_resume() const noexcept {}
};

// The first run of the routine's segment after the next fixed step boundary has been crossed.
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const { detail::Park(routine, {detail::WaitKind::FixedStep}); }
    void await_resume() const noexcept {}
};

// The first run of the routine's segment, from the next one on, in which the predicate is true.
//
// GCC 12 destroys a lambda that is written inside a co_await expression twice. A lambda that
// captures only pointers, references and plain numbers is safe there; one that captures an
// owning value (a shared_ptr, a string) must be put in a named WaitUntil first:
//     WaitUntil loaded([load] { return load->Progress() >= 0.9f; });
//     co_await loaded;
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const {
        detail::Park(routine, {detail::WaitKind::Until, 0.0, &predicate});
    }
    void await_resume() const noexcept {}

    std::function<bool()> predicate;
};

// Not a wait: `co_await ThisRoutine()` goes on at once and gives the handle of the started
// routine it runs in (a default handle outside a scheduler). A routine can learn its handle
// this way before Start has returned it, in its first step.
struct ThisRoutine {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine) noexcept {
        handle = detail::HandleOf(routine);
        return false;
    }
    RoutineHandle await_resume() const noexcept { return handle; }

    RoutineHandle handle;
};

}  // namespace engine
