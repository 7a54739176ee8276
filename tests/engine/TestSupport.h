/*
 * Helpers for engine tests that turn what the engine does into plain strings and give searches
 * something to find. A recorder component appends a line to a log owned by the test whenever one
 * of its hooks runs, so several recorders sharing a log show the order across objects. Stamp adds
 * the frame and phase for code that runs outside a component.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace enginetest {

// The switch has no default branch, so compilers that check enum switches can point out a phase
// added later. The final "?" is for a value without a case.
inline const char* PhaseName(engine::FramePhase phase) {
    switch (phase) {
        case engine::FramePhase::None: return "None";
        case engine::FramePhase::Scenes: return "Scenes";
        case engine::FramePhase::Input: return "Input";
        case engine::FramePhase::Overlap: return "Overlap";
        case engine::FramePhase::Update: return "Update";
        case engine::FramePhase::Routines: return "Routines";
        case engine::FramePhase::SlowRoutines: return "SlowRoutines";
        case engine::FramePhase::Tweens: return "Tweens";
        case engine::FramePhase::Draw: return "Draw";
        case engine::FramePhase::EndOfFrame: return "EndOfFrame";
        case engine::FramePhase::Destroy: return "Destroy";
    }
    return "?";
}

// "<what>@<frame>:<phase>", for logs that show when and where something ran.
inline std::string Stamp(const engine::Engine& engine, const std::string& what) {
    // With the text "tick" in frame 3 during updates, the result is "tick@3:Update".
    std::string line = what;
    line.append("@").append(std::to_string(engine.GetTime().frameCount)).append(":");
    line.append(PhaseName(engine.CurrentPhase()));
    return line;
}

// Records each hook as "<name>.<Hook>" into a shared log, optionally with the frame it ran in.
class HookRecorder : public engine::Behaviour {
public:
    // The log is kept by pointer, not copied, so it must outlive the component, including an
    // OnDestroy that runs while the engine shuts down.
    HookRecorder(std::vector<std::string>& log, std::string name, bool withFrame = false)
        : log_(&log), name_(std::move(name)), withFrame_(withFrame) {}

    // Both callbacks are optional and run after their hook is recorded, so lines they cause come
    // after the hook's own line.
    std::function<void()> onAwake;
    std::function<void()> onUpdate;

protected:
    void Awake() override {
        Record("Awake");
        if (onAwake) onAwake();
    }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override {
        Record("Update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* hook) {
        std::string line = name_;
        line.append(".").append(hook);
        // With frames on, the line reads like "a.Update@3".
        if (withFrame_) line.append("@").append(std::to_string(GetEngine().GetTime().frameCount));
        log_->push_back(std::move(line));
    }

    std::vector<std::string>* log_;
    std::string name_;
    bool withFrame_;
};

// A component that only marks a type for searches.
class Marker : public engine::Component {
public:
    explicit Marker(int id = 0) : id(id) {}
    int id;
};

// Gives searches a derived type, to tell a match on the base class from a match on the exact
// class.
class SpecialMarker : public Marker {
public:
    using Marker::Marker;
};

}  // namespace enginetest
