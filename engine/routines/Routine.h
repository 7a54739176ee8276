#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Scheduler;

namespace detail {

// The scheduler slot a routine runs in; a routine it awaits runs in the same slot.
struct RoutineContext {
    Scheduler* scheduler = nullptr;
    std::uint32_t slot = 0;
};

}  // namespace detail

// A cooperative routine: a C++20 coroutine that waits with `co_await NextFrame()`,
// `WaitSeconds(s)`, `EndOfFrame()`, `NextFixedStep()` or `WaitUntil(predicate)` (RoutineWaits.h)
// and is run by a Scheduler. A routine does nothing until it is started.
//
// Awaiting another routine (`co_await Child()`) runs it as a step: the child starts at once,
// and the awaiting routine goes on in the same frame as soon as the child ends. An exception
// that leaves a child is rethrown in the awaiting routine; one that leaves the outermost
// routine ends it with a log line.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineContext context;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    struct Awaiter {
        Handle child;

        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) const noexcept;
        void await_resume() const;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // False for a default routine and for one handed to a scheduler.
    bool IsValid() const { return static_cast<bool>(handle_); }
    Awaiter operator co_await() const noexcept { return Awaiter{handle_}; }

private:
    friend class Scheduler;

    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release() { return std::exchange(handle_, {}); }

    Handle handle_;
};

}  // namespace engine
