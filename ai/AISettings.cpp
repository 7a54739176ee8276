/*
 * Holds the settings entries by parent ID, clones them on copy and converts them to and from JSON.
 * The lookups hand out shared pointers, so whoever holds one keeps its entry alive after the list
 * is replaced. A search returns the first entry whose ID matches.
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
    // The copy is a temporary, so this line calls the move assignment and not itself, and the old
    // list stays until cloning has finished.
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
    // emplace_back returns the new element, so the caller and the list share one entry.
    return parentsActorsSettings.emplace_back(std::make_shared<AIParentSettings>(parentId));
}

std::shared_ptr<AIParentSettings> AISettings::FindSharedParentAISettingsByParentId(int parentId) const {
    for (const auto& entry : parentsActorsSettings) {
        if (entry->IDEqual(parentId)) return entry;
    }
    return nullptr;
}

nlohmann::json AISettings::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& entry : parentsActorsSettings) list.push_back(entry->ToJson());
    return nlohmann::json{{"parentsActorsSettings", list}};
}

bool AISettings::FromJson(SaveLoadSystem::MementoReader& data) {
    std::vector<AIParentSettings> entries;
    if (!data.Read("parentsActorsSettings", entries)) return false;
    // The old list is dropped only after the read has succeeded.
    parentsActorsSettings.clear();
    for (auto& entry : entries) parentsActorsSettings.push_back(std::make_shared<AIParentSettings>(entry));
    return true;
}

}  // namespace AISystem
