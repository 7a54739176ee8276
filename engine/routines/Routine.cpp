#include "engine/routines/Routine.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) const noexcept {
    // A child hands control straight back to the routine that awaited it; the outermost
    // routine stops here and the scheduler sees it done.
    if (std::coroutine_handle<> parent = finished.promise().continuation) return parent;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) const noexcept {
    child.promise().context = parent.promise().context;
    child.promise().continuation = parent;
    return child;
}

void Routine::Awaiter::await_resume() const {
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

}  // namespace engine
