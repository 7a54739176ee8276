#pragma once

#include <array>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Time.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/routines/Segment.h"

namespace engine {

class Object;

// Runs routines in three segments of the frame: Update (after the every-frame hooks), the slow
// segment, and EndOfFrame (after drawing).
//
// - Start runs the routine at once up to its first wait, wherever it is called from; the
//   segment only says where it is resumed afterwards. A routine that ends before its first
//   wait has a handle that is no longer running.
// - NextFrame resumes in the segment's next run; WaitSeconds when the segment's clock has
//   reached the start time plus the wait (within a microsecond, so 60 frames of 1/60 s make a
//   second); WaitUntil from the next run on, in the first run where the predicate holds;
//   EndOfFrame at the end of the current frame (the next one's when called from the end of a
//   frame or between frames); NextFixedStep in the first run after the frame's fixed-step
//   counter (Time::fixedStepCount, one step per fixedDeltaTime of scaled time, 0.02 s by
//   default) has gone past its value at the wait.
// - Update and EndOfFrame run every frame on scaled game time. The slow segment runs when the
//   real (unscaled) time since its previous run reaches its period (1/7 s by default); its
//   clock is the sum of those real intervals, and SlowDeltaTime is the latest interval.
// - Within a segment, routines resume in the order they started waiting there.
// - Kill is safe from anywhere: a routine killed while it runs (it killed itself, or a routine
//   it started killed it) goes on to its next wait and ends there; any other ends at once.
// - A routine started with an owner ends when the owner is destroyed.
//
// Waiting costs no allocation: each segment keeps one list that is compacted in place.
class Scheduler {
public:
    explicit Scheduler(const Time& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(Routine routine, Segment segment = Segment::Update, const Object* owner = nullptr);
    // True when the handle named a running routine.
    bool Kill(RoutineHandle handle);
    void KillAll();
    bool IsRunning(RoutineHandle handle) const;
    int RunningCount() const;

    float SlowUpdatePeriod() const { return slowPeriod_; }
    void SetSlowUpdatePeriod(float seconds);
    // Starts the slow period afresh: the next slow pass comes one whole period from now, so work
    // timed by slow passes runs the same whatever time went by before (a battle's loading).
    void RestartSlowClock() { slowElapsed_ = 0.0f; }
    float SlowDeltaTime() const { return slowDelta_; }
    double SlowTime() const { return slowTime_; }
    std::int64_t SlowTickCount() const { return slowTickCount_; }
    // The delta of the segment being run: SlowDeltaTime in the slow segment, else deltaTime.
    float SegmentDeltaTime() const;
    // The segment being run, or none between segments.
    std::optional<Segment> CurrentSegment() const { return current_; }

    // Frame side, called by the engine: adds the frame's real time to the slow clock and tells
    // whether the slow segment runs this frame; then runs one segment.
    bool AdvanceSlowClock(float unscaledDeltaTime);
    void RunSegment(Segment segment);

    // Routine side, called by the waits.
    void Park(std::uint32_t slot, std::coroutine_handle<> resumeAt, const detail::WaitRequest& request);
    // The handle of the routine in a slot that is in use; a default handle otherwise.
    RoutineHandle HandleAt(std::uint32_t slot) const noexcept;

private:
    struct Slot {
        Routine::Handle root;
        std::coroutine_handle<> resumeAt;
        detail::WaitKind wait = detail::WaitKind::NextFrame;
        Segment home = Segment::Update;
        Segment waitingIn = Segment::Update;
        std::int64_t readyTick = 0;
        std::int64_t readyFixedStep = 0;
        double until = 0.0;
        const std::function<bool()>* predicate = nullptr;
        std::weak_ptr<const bool> owner;
        std::uint32_t generation = 1;
        bool hasOwner = false;
        bool inUse = false;
        bool running = false;
        bool killed = false;
    };
    struct Entry {
        std::uint32_t slot;
        std::uint32_t generation;
    };

    bool IsCurrent(std::uint32_t slot, std::uint32_t generation) const;
    bool OwnerGone(const Slot& slot) const;
    std::int64_t Tick(Segment segment) const;
    double Clock(Segment segment) const;
    bool IsDue(std::uint32_t slot, Segment segment);
    // Resumes the routine; false when it has ended (and its slot is free).
    bool Resume(std::uint32_t slot);
    void Free(std::uint32_t slot);
    std::vector<Entry>& List(Segment segment) { return lists_[static_cast<size_t>(segment)]; }

    const Time* time_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::array<std::vector<Entry>, 3> lists_;
    std::optional<Segment> current_;
    std::int64_t lastEndOfFrame_ = 0;
    float slowPeriod_ = 1.0f / 7.0f;
    float slowElapsed_ = 0.0f;
    float pendingSlowDelta_ = 0.0f;
    float slowDelta_ = 0.0f;
    double slowTime_ = 0.0;
    std::int64_t slowTickCount_ = 0;
};

}  // namespace engine
