/*
 * Runs coroutines held in reusable slots and resumes them from one waiting list per segment. Start
 * runs a routine to its first wait, where Park records the innermost coroutine and its condition;
 * RunSegment later walks the list, asks IsDue, calls Resume, and keeps, moves or drops the entry.
 * Freeing a slot changes its generation, so old handles and list entries fail IsCurrent and are
 * skipped. AdvanceSlowClock has to come before a slow RunSegment, which takes over the interval it
 * stored.
 */
#include "engine/routines/Scheduler.h"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

void LogRoutineException(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        Debug::LogError(fmt::format("Routine stopped by an exception: {0}", error.what()));
    } catch (...) {
        Debug::LogError("Routine stopped by an exception of an unknown type");
    }
}

}  // namespace

Scheduler::Scheduler(const Time& time) : time_(&time) {}

Scheduler::~Scheduler() { KillAll(); }

RoutineHandle Scheduler::Start(Routine routine, Segment segment, const Object* owner) {
    Routine::Handle root = routine.Release();
    if (!root) return {};
    // With a destroyed owner the frame is discarded before the routine has run a single step.
    if (owner != nullptr && owner->IsDestroyed()) {
        root.destroy();
        return {};
    }
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.root = root;
    slot.resumeAt = root;
    slot.home = segment;
    slot.waitingIn = segment;
    slot.hasOwner = owner != nullptr;
    slot.owner = owner != nullptr ? owner->LifeToken() : std::weak_ptr<const bool>{};
    slot.inUse = true;
    slot.running = false;
    slot.killed = false;
    root.promise().context = detail::RoutineContext{this, index};
    // Built before Resume: if the routine ends in its first step, Free changes the generation and
    // this handle names nothing.
    const RoutineHandle handle{index, slot.generation};
    // The routine may start others and grow slots_, so the slot is indexed again instead of using
    // the reference above.
    if (Resume(index)) List(slots_[index].waitingIn).push_back(Entry{index, handle.generation});
    return handle;
}

bool Scheduler::Kill(RoutineHandle handle) {
    if (!IsCurrent(handle.slot, handle.generation)) return false;
    Slot& slot = slots_[handle.slot];
    if (slot.killed) return false;
    // A running routine's frame is still on the call stack and cannot be destroyed yet; Resume or
    // IsDue frees the slot once control is back.
    if (slot.running) {
        slot.killed = true;
        return true;
    }
    Free(handle.slot);
    return true;
}

void Scheduler::KillAll() {
    // Free runs destructors that may start routines, so the loop uses an index and reads the size
    // anew each round.
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].inUse) continue;
        if (slots_[i].running) {
            slots_[i].killed = true;
        } else {
            Free(i);
        }
    }
}

// A routine that is marked killed, or whose owner is gone, already counts as ended although its
// slot may still be in use.
bool Scheduler::IsRunning(RoutineHandle handle) const {
    if (!IsCurrent(handle.slot, handle.generation)) return false;
    const Slot& slot = slots_[handle.slot];
    return !slot.killed && !OwnerGone(slot);
}

int Scheduler::RunningCount() const {
    int count = 0;
    for (const Slot& slot : slots_) {
        if (slot.inUse && !slot.killed && !OwnerGone(slot)) ++count;
    }
    return count;
}

void Scheduler::SetSlowUpdatePeriod(float seconds) {
    // The negated form rejects NaN as well as 0 and below.
    if (!(seconds > 0.0f)) {
        Debug::LogWarning(
            fmt::format("Slow segment period must be above 0, got {0}; keeping {1}", seconds, slowPeriod_));
        return;
    }
    slowPeriod_ = seconds;
}

float Scheduler::SegmentDeltaTime() const { return current_ == Segment::SlowUpdate ? slowDelta_ : time_->deltaTime; }

bool Scheduler::AdvanceSlowClock(float unscaledDeltaTime) {
    slowElapsed_ += unscaledDeltaTime;
    if (slowElapsed_ + static_cast<float>(kFrameTimeTolerance) < slowPeriod_) return false;
    pendingSlowDelta_ = slowElapsed_;
    slowElapsed_ = 0.0f;
    return true;
}

void Scheduler::RunSegment(Segment segment) {
    if (segment == Segment::SlowUpdate) {
        ++slowTickCount_;
        slowDelta_ = pendingSlowDelta_;
        slowTime_ += slowDelta_;
    } else if (segment == Segment::EndOfFrame) {
        // Set before the pass, so that an EndOfFrame wait made during it is put off to the next
        // frame by Park.
        lastEndOfFrame_ = time_->frameCount;
    }
    current_ = segment;
    std::vector<Entry>& list = List(segment);
    // Routines that start waiting here while the pass runs are appended past `count` and wait
    // for the next pass; the kept ones are compacted towards the front.
    const size_t count = list.size();
    size_t kept = 0;
    for (size_t read = 0; read < count; ++read) {
        // A copy, because routines that run below may append to this list and reallocate it.
        const Entry entry = list[read];
        if (!IsCurrent(entry.slot, entry.generation)) continue;
        if (OwnerGone(slots_[entry.slot])) {
            Free(entry.slot);
            continue;
        }
        const bool due = IsDue(entry.slot, segment);
        // IsDue runs the predicate, which can end the routine; its entry must then be dropped, not
        // kept as merely not due.
        if (!IsCurrent(entry.slot, entry.generation)) continue;
        if (!due) {
            list[kept++] = entry;
            continue;
        }
        if (!Resume(entry.slot)) continue;
        const Segment next = slots_[entry.slot].waitingIn;
        if (next == segment) {
            list[kept++] = entry;
        } else {
            List(next).push_back(entry);
        }
    }
    // Removes only the gap between the kept entries and those appended during the pass. With count
    // 4 and two kept, indices 2 and 3 go and an entry appended at index 4 moves to 2.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.begin() + static_cast<std::ptrdiff_t>(count));
    current_.reset();
}

void Scheduler::Park(std::uint32_t index, std::coroutine_handle<> resumeAt, const detail::WaitRequest& request) {
    Slot& slot = slots_[index];
    slot.resumeAt = resumeAt;
    slot.wait = request.kind;
    slot.predicate = request.predicate;
    if (request.kind == detail::WaitKind::EndOfFrame) {
        slot.waitingIn = Segment::EndOfFrame;
        const std::int64_t frame = time_->frameCount;
        // Waiting in frame 10 gives 10 while its end has not begun, and 11 during or after it.
        slot.readyTick = lastEndOfFrame_ == frame ? frame + 1 : frame;
        return;
    }
    slot.waitingIn = slot.home;
    // One tick ahead even for WaitSeconds of 0 or less, whose clock condition already holds.
    // RunSegment raises the slow tick before resuming, so a wait made in slow tick 5 is ready at
    // 6.
    slot.readyTick = Tick(slot.home) + 1;
    slot.until = Clock(slot.home) + request.seconds;
    slot.readyFixedStep = time_->fixedStepCount + 1;
}

RoutineHandle Scheduler::HandleAt(std::uint32_t index) const noexcept {
    if (index >= slots_.size() || !slots_[index].inUse) return {};
    return RoutineHandle{index, slots_[index].generation};
}

bool Scheduler::IsCurrent(std::uint32_t index, std::uint32_t generation) const {
    return index < slots_.size() && slots_[index].inUse && slots_[index].generation == generation;
}

// The owner is gone when its token has expired or when the token still exists but reads false.
bool Scheduler::OwnerGone(const Slot& slot) const {
    if (!slot.hasOwner) return false;
    const std::shared_ptr<const bool> alive = slot.owner.lock();
    return !alive || !*alive;
}

std::int64_t Scheduler::Tick(Segment segment) const {
    return segment == Segment::SlowUpdate ? slowTickCount_ : time_->frameCount;
}

double Scheduler::Clock(Segment segment) const {
    return segment == Segment::SlowUpdate ? slowTime_ : time_->timeAsDouble;
}

bool Scheduler::IsDue(std::uint32_t index, Segment segment) {
    const Slot& slot = slots_[index];
    if (Tick(segment) < slot.readyTick) return false;
    switch (slot.wait) {
        case detail::WaitKind::NextFrame:
        case detail::WaitKind::EndOfFrame: return true;
        case detail::WaitKind::Seconds: return Clock(segment) + kFrameTimeTolerance >= slot.until;
        case detail::WaitKind::FixedStep: return time_->fixedStepCount >= slot.readyFixedStep;
        case detail::WaitKind::Until: break;
    }
    // The predicate lives in the routine's frame: hold the routine as running so a kill from
    // inside the predicate waits until it has returned.
    const std::function<bool()>* predicate = slot.predicate;
    // The predicate may start routines and move the slots, so from here on the slot is reached by
    // index and not through the reference.
    slots_[index].running = true;
    bool due = false;
    try {
        due = predicate != nullptr && *predicate && (*predicate)();
    } catch (const std::exception& error) {
        Debug::LogError(fmt::format("Routine stopped: its WaitUntil condition threw: {0}", error.what()));
        slots_[index].killed = true;
    }
    slots_[index].running = false;
    if (slots_[index].killed) {
        Free(index);
        return false;
    }
    return due;
}

bool Scheduler::Resume(std::uint32_t index) {
    // Emptied before resuming: Park fills it again at each wait, so a routine that is suspended
    // with it still empty has stopped on something the scheduler cannot resume.
    std::coroutine_handle<> resumeAt = std::exchange(slots_[index].resumeAt, {});
    slots_[index].running = true;
    resumeAt.resume();
    // The slot vector may have grown while the routine ran; index again.
    Slot& slot = slots_[index];
    slot.running = false;
    // The root decides, not the coroutine just resumed: a child that ends hands control to its
    // parent within the same resume call.
    const bool ended = slot.root.done();
    if (ended && slot.root.promise().exception) LogRoutineException(slot.root.promise().exception);
    if (!ended && !slot.resumeAt) {
        Debug::LogError("A routine suspended on something other than a routine wait; it is stopped");
        slot.killed = true;
    }
    if (ended || slot.killed) {
        Free(index);
        return false;
    }
    return true;
}

// Clears the slot and changes its generation before destroying the frame, so destructors already
// see this routine as ended. The slot may be reused by a routine they start, which is why the root
// is held in a local and the slot is not touched afterwards.
void Scheduler::Free(std::uint32_t index) {
    Slot& slot = slots_[index];
    Routine::Handle root = std::exchange(slot.root, {});
    slot.resumeAt = {};
    slot.predicate = nullptr;
    slot.owner.reset();
    slot.hasOwner = false;
    slot.inUse = false;
    slot.running = false;
    slot.killed = false;
    // Generation 0 is reserved for "no routine".
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(index);
    // Last: the frame's destructors may start or kill routines.
    if (root) root.destroy();
}

}  // namespace engine
