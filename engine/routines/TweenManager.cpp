/*
 * Plays tweens by passing eased values through getter and setter functions, with one reusable
 * record per tween. Add fills a record and lists it as active; Update then takes it through
 * StartIfDue, which waits out the delay and reads the start value, Apply, which writes the current
 * value, and Finish, which frees the record and calls the handler. Getters, setters and handlers
 * may end tweens, so a record is looked up again by generation after they run. Freed records keep
 * their functions until the next Update recycles them.
 */
#include "engine/routines/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

void LogTweenError(const std::exception& error) {
    Debug::LogError(fmt::format("Tween stopped by an exception: {0}", error.what()));
}

}  // namespace

Tween TweenManager::MoveTo(Transform& transform, const Vector3& position, float duration) {
    Transform* moved = &transform;
    // The functions hold a raw pointer to the transform; its object goes along as owner so that
    // the tween is dropped, without calling them, once that object is destroyed.
    return To<Vector3>(
        moved, [moved]() { return moved->Position(); }, [moved](Vector3 value) { moved->SetPosition(value); }, position,
        duration, &moved->GetObject());
}

Tween TweenManager::LocalMoveTo(Transform& transform, const Vector3& localPosition, float duration) {
    Transform* moved = &transform;
    return To<Vector3>(
        moved, [moved]() { return moved->LocalPosition(); }, [moved](Vector3 value) { moved->SetLocalPosition(value); },
        localPosition, duration, &moved->GetObject());
}

Tween TweenManager::MoveBy(Transform& transform, const Vector3& offset, float duration) {
    Transform* moved = &transform;
    return By<Vector3>(
        moved, [moved]() { return moved->LocalPosition(); }, [moved](Vector3 value) { moved->SetLocalPosition(value); },
        offset, duration, &moved->GetObject());
}

Tween TweenManager::ScaleTo(Transform& transform, const Vector3& scale, float duration) {
    Transform* scaled = &transform;
    return To<Vector3>(
        scaled, [scaled]() { return scaled->LocalScale(); }, [scaled](Vector3 value) { scaled->SetLocalScale(value); },
        scale, duration, &scaled->GetObject());
}

Tween TweenManager::ScaleTo(Transform& transform, float scale, float duration) {
    return ScaleTo(transform, Vector3{scale, scale, scale}, duration);
}

int TweenManager::Kill(const void* target, bool complete) {
    // Completion handlers may start tweens on the same target; those are not killed here.
    std::vector<Entry> matching;
    for (const Entry& entry : active_) {
        const Record* record = Find(entry.slot, entry.generation);
        if (record != nullptr && record->target == target) matching.push_back(entry);
    }
    int killed = 0;
    for (const Entry& entry : matching) {
        // The completion handler of an earlier match may have ended this one; it is then left out
        // of the count.
        if (Find(entry.slot, entry.generation) == nullptr) continue;
        KillOne(entry.slot, entry.generation, complete);
        ++killed;
    }
    return killed;
}

// Writes no end values and calls no handlers. The entries stay in active_ with an outdated
// generation until the next Update drops them, so the list is not changed while it is walked.
void TweenManager::KillAll() {
    for (const Entry& entry : active_) {
        if (Find(entry.slot, entry.generation) != nullptr) Free(records_[entry.slot]);
    }
}

bool TweenManager::IsTweening(const void* target) const {
    return std::any_of(active_.begin(), active_.end(), [&](const Entry& entry) {
        const Record* record = Find(entry.slot, entry.generation);
        return record != nullptr && record->target == target;
    });
}

// Leaves out tweens whose owner is gone even though Update has not freed them yet.
int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(active_.begin(), active_.end(), [&](const Entry& entry) {
        const Record* record = Find(entry.slot, entry.generation);
        return record != nullptr && !OwnerGone(*record);
    }));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // Comes before the pass, so records freed during it keep their functions until the following
    // Update.
    Recycle();
    // Tweens made while this runs (by setters or handlers) are appended past `count` and
    // advance from the next frame on.
    const size_t count = active_.size();
    size_t kept = 0;
    for (size_t read = 0; read < count; ++read) {
        // A copy, since appending tweens during the pass may reallocate active_.
        const Entry entry = active_[read];
        Record* record = Find(entry.slot, entry.generation);
        if (record == nullptr) continue;
        if (OwnerGone(*record)) {
            Free(*record);
            continue;
        }
        const double delta = record->unscaled ? unscaledDeltaTime : deltaTime;
        bool alive = false;
        try {
            alive = Advance(entry, delta);
        } catch (const std::exception& error) {
            LogTweenError(error);
            // Finish frees the record before calling the handler, so after a throwing handler
            // there is nothing left to free here.
            if (Record* failed = Find(entry.slot, entry.generation)) Free(*failed);
        }
        if (alive && Find(entry.slot, entry.generation) != nullptr) active_[kept++] = entry;
    }
    active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(kept),
                  active_.begin() + static_cast<std::ptrdiff_t>(count));
}

Tween TweenManager::Add(const void* target, const Object* owner, int size, const Values& end,
                        std::function<Values()> get, std::function<void(const Values&)> set, bool additive,
                        float duration) {
    if (owner != nullptr && owner->IsDestroyed()) return {};
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& record = records_[slot];
    // Carried over the reset: falling back to the default generation could let an old handle match
    // the new tween.
    const std::uint32_t generation = record.generation;
    record = Record{};
    record.slot = slot;
    record.generation = generation;
    record.target = target;
    record.hasOwner = owner != nullptr;
    if (owner != nullptr) record.owner = owner->LifeToken();
    record.get = std::move(get);
    record.set = std::move(set);
    record.to = end;
    record.size = size;
    // Zero, negative and NaN durations are stored as 0, which makes the tween finish in its first
    // step after the delay.
    record.duration = duration > 0.0f ? duration : 0.0;
    record.additive = additive;
    record.inUse = true;
    active_.push_back(Entry{slot, generation});
    return Tween(this, slot, generation);
}

TweenManager::Record* TweenManager::Find(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= records_.size()) return nullptr;
    Record& record = records_[slot];
    return record.inUse && record.generation == generation ? &record : nullptr;
}

const TweenManager::Record* TweenManager::Find(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= records_.size()) return nullptr;
    const Record& record = records_[slot];
    return record.inUse && record.generation == generation ? &record : nullptr;
}

bool TweenManager::OwnerGone(const Record& record) const {
    if (!record.hasOwner) return false;
    const std::shared_ptr<const bool> alive = record.owner.lock();
    return !alive || !*alive;
}

void TweenManager::KillOne(std::uint32_t slot, std::uint32_t generation, bool complete) {
    Record* record = Find(slot, generation);
    if (record == nullptr) return;
    // With the owner gone, completion is ignored too: neither the setter nor the handler may touch
    // the destroyed object.
    if (!complete || OwnerGone(*record)) {
        Free(*record);
        return;
    }
    const Entry entry{slot, generation};
    try {
        if (JumpToEnd(entry)) Finish(entry);
    } catch (const std::exception& error) {
        LogTweenError(error);
        if (Record* failed = Find(slot, generation)) Free(*failed);
    }
}

bool TweenManager::Advance(Entry entry, double delta) {
    // False means either still delayed or ended by its getter; the lookup tells the two apart, so
    // that a delayed tween stays listed.
    if (!StartIfDue(entry, delta)) return Find(entry.slot, entry.generation) != nullptr;
    Record* record = Find(entry.slot, entry.generation);
    if (record == nullptr) return false;
    record->elapsed += delta;
    bool finished = true;
    if (record->duration > 0.0) {
        // A long frame can cover several rounds. With duration 1, 3 loops and elapsed 2.5, two
        // rounds are skipped, leaving elapsed 0.5 in the last one; with elapsed 3.2, also two are
        // skipped, and the remaining 1.2 finishes the tween.
        const double rounds = std::floor((record->elapsed + kFrameTimeTolerance) / record->duration);
        const double roundsLeft =
            record->loops < 0 ? rounds : static_cast<double>(record->loops - 1 - record->loopsDone);
        // The lower bound covers a loop count reduced below the rounds already played; the upper
        // one keeps the value within int for the cast below.
        const double skipped = std::clamp(std::min(rounds, roundsLeft), 0.0, 1e9);
        // Because of the tolerance, elapsed can land slightly below 0; EaseValue clamps the
        // resulting share.
        record->elapsed -= skipped * record->duration;
        record->loopsDone += static_cast<int>(skipped);
        finished = record->loops >= 0 && record->loopsDone >= record->loops - 1 &&
                   record->elapsed + kFrameTimeTolerance >= record->duration;
    }
    // A duration of 0 leaves finished true, so the division is not reached.
    Apply(*record, finished ? 1.0 : record->elapsed / record->duration);
    if (Find(entry.slot, entry.generation) == nullptr) return false;
    if (!finished) return true;
    Finish(entry);
    return false;
}

// Returns true once the tween may advance, and cuts delta to the time beyond the delay. With a
// delay of 0.5, 0.48 already waited and a delta of 0.05, the tween receives 0.03.
bool TweenManager::StartIfDue(Entry entry, double& delta) {
    Record* record = Find(entry.slot, entry.generation);
    if (record == nullptr) return false;
    if (record->started) return true;
    record->waited += delta;
    if (record->waited + kFrameTimeTolerance < record->delay) return false;
    // What is left of this frame after the delay goes into the tween.
    delta = std::max(0.0, record->waited - record->delay);
    // Set before the getter runs, so that a getter which kills this tween with completion is not
    // called again from JumpToEnd.
    record->started = true;
    if (record->additive) return true;
    const Values start = record->get();
    record = Find(entry.slot, entry.generation);
    if (record == nullptr) return false;
    record->from = start;
    return true;
}

// Odd Yoyo rounds mirror the time before easing, so t = 0.25 in the second round uses the curve's
// value at 0.75.
void TweenManager::Apply(Record& record, double t) {
    const bool forward = record.loopType != LoopType::Yoyo || record.loopsDone % 2 == 0;
    const float share = EaseValue(record.ease, static_cast<float>(forward ? t : 1.0 - t));
    if (!record.additive) {
        Values value{};
        for (int i = 0; i < record.size; ++i) value[i] = record.from[i] + (record.to[i] - record.from[i]) * share;
        record.set(value);
        return;
    }
    // The record stays in place and keeps its functions while user code runs (see Free).
    Values value = record.get();
    for (int i = 0; i < record.size; ++i) {
        const float added = record.to[i] * share;
        // Adds only the change since the last step, so other writes to the same value survive. For
        // a total of 10, shares of 0.3 and then 0.5 add 3 and then 2.
        value[i] += added - record.applied[i];
        record.applied[i] = added;
    }
    record.set(value);
}

bool TweenManager::JumpToEnd(Entry entry) {
    double noDelay = 0.0;
    Record* record = Find(entry.slot, entry.generation);
    if (record == nullptr) return false;
    // A tween still in its delay starts now, so its start value is read before the end value is
    // written.
    record->delay = 0.0;
    if (!StartIfDue(entry, noDelay)) return false;
    record = Find(entry.slot, entry.generation);
    if (record == nullptr) return false;
    // Selects the last round, which decides where a Yoyo tween ends: 2 loops give loopsDone 1, a
    // backward round, and so the start value. An endless tween ends as in its first round, at the
    // target.
    record->loopsDone = record->loops < 0 ? 0 : record->loops - 1;
    Apply(*record, 1.0);
    return Find(entry.slot, entry.generation) != nullptr;
}

void TweenManager::Finish(Entry entry) {
    Record* record = Find(entry.slot, entry.generation);
    if (record == nullptr) return;
    // The handler is moved out and the record freed before the call, so inside the handler the
    // tween is already inactive and killing it again does nothing.
    std::function<void()> handler = std::move(record->onComplete);
    record->onComplete = nullptr;
    Free(*record);
    if (handler) handler();
}

// Only marks the record as ended. Its setter may be the caller further up the stack, so the
// functions are kept and the slot is not offered for reuse until Recycle. Generation 0 is skipped
// because a default Tween carries it.
void TweenManager::Free(Record& record) {
    record.inUse = false;
    if (++record.generation == 0) record.generation = 1;
    retired_.push_back(record.slot);
}

void TweenManager::Recycle() {
    // Destructors run at the end of each round may free more tweens and lengthen retired_; the
    // index loop handles those as well.
    for (size_t i = 0; i < retired_.size(); ++i) {
        Record& record = records_[retired_[i]];
        // Moved out first: destroying captured state may run code that makes tweens.
        auto get = std::move(record.get);
        auto set = std::move(record.set);
        auto onComplete = std::move(record.onComplete);
        record.get = nullptr;
        record.set = nullptr;
        record.onComplete = nullptr;
        record.owner.reset();
        // The slot may be reused as soon as the locals above are destroyed, which is harmless
        // because the record no longer holds any of the old functions.
        freeSlots_.push_back(retired_[i]);
    }
    retired_.clear();
}

}  // namespace engine
