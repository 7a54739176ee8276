/*
 * Keeps the per-parent entries and finds them by a linear search on the parent id; copying clones
 * each entry, so a copy can be edited without touching its source.
 */
#include "ai/AISettings.h"

namespace AISystem {

AISettings::AISettings(const AISettings& settings) {
    parentsActorsSettings.reserve(settings.parentsActorsSettings.size());
    for (const auto& entry : settings.parentsActorsSettings) {
        parentsActorsSettings.push_back(std::make_shared<AIParentSettings>(entry->Clone()));
    }
}

AISettings& AISettings::operator=(const AISettings& settings) {
    // The temporary is moved in, which calls the defaulted move assignment and not this operator
    // again; if cloning throws, the old entries are intact.
    if (this != &settings) *this = AISettings(settings);
    return *this;
}

AIParentSettings& AISettings::GetParentAISettingsByParentId(int parentId) {
    return *GetSharedParentAISettingsByParentId(parentId);
}

std::shared_ptr<AIParentSettings> AISettings::GetSharedParentAISettingsByParentId(int parentId) {
    for (const auto& entry : parentsActorsSettings) {
        if (entry->IDEqual(parentId)) return entry;
    }
    return parentsActorsSettings.emplace_back(std::make_shared<AIParentSettings>(parentId));
}

std::shared_ptr<AIParentSettings> AISettings::FindSharedParentAISettingsByParentId(int parentId) const {
    for (const auto& entry : parentsActorsSettings) {
        if (entry->IDEqual(parentId)) return entry;
    }
    return nullptr;
}

}  // namespace AISystem
