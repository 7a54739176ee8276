#pragma once

#include <functional>
#include <utility>

#include "engine/IInputBackend.h"

namespace engine {

// Input without a device: counts polls and runs an optional hook, through which tests inject
// what a device would report.
class HeadlessInputBackend : public IInputBackend {
public:
    using PollHook = std::function<void(Engine&)>;

    void Poll(Engine& engine) override;

    int PollCount() const { return pollCount_; }
    void SetPollHook(PollHook hook) { hook_ = std::move(hook); }

private:
    int pollCount_ = 0;
    PollHook hook_;
};

}  // namespace engine
