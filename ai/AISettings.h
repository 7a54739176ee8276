#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "ai/AIParentSettings.h"
#include "common/MementoFields.h"

namespace AISystem {

// The AI settings of a scenario: one entry per computer parent, in the order they were added.
// Entries are held by pointer so a behaviour can share its parent's entry while more are added.
class AISettings {
public:
    AISettings() = default;
    // A clone of every entry, in order.
    AISettings(const AISettings& settings);
    AISettings& operator=(const AISettings& settings);
    AISettings(AISettings&&) noexcept = default;
    AISettings& operator=(AISettings&&) noexcept = default;

    const std::vector<std::shared_ptr<AIParentSettings>>& ParentsActorsSettings() const {
        return parentsActorsSettings;
    }

    // The parent's entry; a parent without one gets a new entry with the defaults.
    AIParentSettings& GetParentAISettingsByParentId(int parentId);
    std::shared_ptr<AIParentSettings> GetSharedParentAISettingsByParentId(int parentId);
    // The parent's entry, or none; never adds one.
    std::shared_ptr<AIParentSettings> FindSharedParentAISettingsByParentId(int parentId) const;

    template <class Archive>
    bool Fields(Archive& a) {
        return a.Field("parentsActorsSettings", parentsActorsSettings);
    }

private:
    std::vector<std::shared_ptr<AIParentSettings>> parentsActorsSettings;
};

}  // namespace AISystem
