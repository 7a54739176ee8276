#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/EveryFrameHook.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/Segment.h"

namespace engine {

// A component with the engine's hooks. The order follows the usual engine rules:
// - Awake: once, when the component first sits on an object that is active in the hierarchy
//   (at once when added to an active object, else when the object is first activated), even
//   when the component itself is disabled. Objects built by a template or a scene get their
//   Awake only after the whole build, so they can see each other.
// - OnEnable: after Awake, each time the component becomes active and enabled.
// - Start: once, at the beginning of the every-frame phase of the first frame in which the
//   component is active and enabled; all pending starts of a frame run before its updates.
//   A component enabled during that phase starts in the next frame.
// - Update: every frame while active and enabled, once started. Only behaviours whose type
//   overrides Update are visited by the every-frame pass at all; whether it does is read from
//   the type when the component is added.
// - OnDisable: each time it stops being active and enabled, including before OnDestroy.
// - OnDestroy: when its object is destroyed, if Awake ran.
class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enabledState_; }

    // Starts a routine owned by this component's object: destroying the object stops it.
    RoutineHandle StartRoutine(Routine routine, Segment segment = Segment::Update);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class ObjectRegistry;
    template <class T>
    friend struct detail::EveryFrameHook;

    bool enabled_ = true;
    bool awake_ = false;
    bool enabledState_ = false;  // OnEnable ran and OnDisable has not run since
    bool started_ = false;
    bool startQueued_ = false;
    std::size_t startSlot_ = 0;       // its place in the registry's pending starts, while startQueued_
    bool everyFrame_ = false;         // in the registry's every-frame list
    std::size_t everyFrameSlot_ = 0;  // its place there, while everyFrame_
};

}  // namespace engine
