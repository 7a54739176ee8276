#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/routines/Ease.h"
#include "engine/routines/Tween.h"

namespace engine {

class Object;
class Transform;

// Animates values over seconds: positions and scales of transforms, and any float, Vector3 or
// Color through a getter and a setter (colours, opacity, a camera's size, a volume).
//
// Tweens advance in the frame's tweens phase, in creation order, by scaled time unless made
// unscaled; a tween made before that phase advances in the same frame. The start value is
// read when the tween starts (after its delay). Every tween has a target, the thing it
// animates (the Transform for transform tweens), by which it is killed; a tween whose owner
// object is destroyed stops silently.
class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // From the getter's value at start to endValue.
    template <class T>
    Tween To(const void* target, std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration,
             const Object* owner = nullptr);
    // Adds `change` over the duration to whatever the value is meanwhile, so tweens by the same
    // target add up instead of fighting.
    template <class T>
    Tween By(const void* target, std::function<T()> getter, std::function<void(T)> setter, T change, float duration,
             const Object* owner = nullptr);

    Tween MoveTo(Transform& transform, const Vector3& position, float duration);
    Tween LocalMoveTo(Transform& transform, const Vector3& localPosition, float duration);
    Tween MoveBy(Transform& transform, const Vector3& offset, float duration);
    Tween ScaleTo(Transform& transform, const Vector3& scale, float duration);
    Tween ScaleTo(Transform& transform, float scale, float duration);

    // Stops every tween of the target; with complete, each first jumps to its end value (for a
    // tween that loops for ever: the end of a forward round) and runs its completion handler.
    // Returns how many were stopped.
    int Kill(const void* target, bool complete = false);
    void KillAll();
    bool IsTweening(const void* target) const;
    int ActiveCount() const;

    // Frame side: the tweens phase.
    void Update(float deltaTime, float unscaledDeltaTime);

private:
    friend class Tween;

    using Values = detail::TweenValues;
    struct Record {
        const void* target = nullptr;
        std::weak_ptr<const bool> owner;
        std::function<Values()> get;
        std::function<void(const Values&)> set;
        std::function<void()> onComplete;
        Values from{};
        Values to{};
        Values applied{};  // additive tweens: the share of the change added so far
        int size = 1;
        double duration = 0.0;
        double delay = 0.0;
        double waited = 0.0;
        double elapsed = 0.0;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        int loops = 1;
        int loopsDone = 0;
        std::uint32_t slot = 0;
        std::uint32_t generation = 1;
        bool hasOwner = false;
        bool additive = false;
        bool unscaled = false;
        bool started = false;
        bool inUse = false;
    };
    struct Entry {
        std::uint32_t slot;
        std::uint32_t generation;
    };

    Tween Add(const void* target, const Object* owner, int size, const Values& end, std::function<Values()> get,
              std::function<void(const Values&)> set, bool additive, float duration);
    Record* Find(std::uint32_t slot, std::uint32_t generation);
    const Record* Find(std::uint32_t slot, std::uint32_t generation) const;
    bool OwnerGone(const Record& record) const;
    void KillOne(std::uint32_t slot, std::uint32_t generation, bool complete);
    // Moves the tween on; false once it has ended.
    bool Advance(Entry entry, double delta);
    bool StartIfDue(Entry entry, double& delta);
    void Apply(Record& record, double t);
    // Jumps to the end value; false when the setter killed the tween meanwhile.
    bool JumpToEnd(Entry entry);
    void Finish(Entry entry);
    // Freed records keep their functions until the next update, in case one of them is running.
    void Free(Record& record);
    void Recycle();

    // A deque keeps records in place while user code running from one of them adds more.
    std::deque<Record> records_;
    std::vector<Entry> active_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> retired_;
};

template <class T>
Tween TweenManager::To(const void* target, std::function<T()> getter, std::function<void(T)> setter, T endValue,
                       float duration, const Object* owner) {
    using Traits = detail::TweenValue<T>;
    return Add(
        target, owner, Traits::kSize, Traits::Pack(endValue),
        [getter = std::move(getter)]() { return Traits::Pack(getter()); },
        [setter = std::move(setter)](const Values& values) { setter(Traits::Unpack(values)); }, false, duration);
}

template <class T>
Tween TweenManager::By(const void* target, std::function<T()> getter, std::function<void(T)> setter, T change,
                       float duration, const Object* owner) {
    using Traits = detail::TweenValue<T>;
    return Add(
        target, owner, Traits::kSize, Traits::Pack(change),
        [getter = std::move(getter)]() { return Traits::Pack(getter()); },
        [setter = std::move(setter)](const Values& values) { setter(Traits::Unpack(values)); }, true, duration);
}

}  // namespace engine
