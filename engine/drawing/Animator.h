#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

// An animation state machine's trigger input. Headless it only records the triggers fired, in
// order; a backend with animations plays the state each trigger leads to.
class Animator : public Behaviour {
public:
    void SetTrigger(std::string_view name) { fired_.emplace_back(name); }

    const std::vector<std::string>& FiredTriggers() const { return fired_; }
    int TriggerCount(std::string_view name) const {
        return static_cast<int>(std::count(fired_.begin(), fired_.end(), name));
    }

private:
    std::vector<std::string> fired_;
};

}  // namespace engine
