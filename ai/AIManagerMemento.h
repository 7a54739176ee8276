#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "ai/AISettings.h"
#include "common/MementoBase.h"

class AIManager;

// The AI settings of a scenario as saved: a copy, never the live settings.
class AIManagerMemento : public SaveLoadSystem::MementoBase {
public:
    static constexpr std::string_view kTypeName = "AIManagerMemento";

    void CreateMemento(IManager& sourceManager) override;
    void CreateMemento(const AIManager& sourceManager);

    const AISystem::AISettings& SettingsSave() const { return settingsSave; }

    nlohmann::json ToJson() const override;
    // False, with the memento unchanged, when the data has another shape.
    bool FromJson(SaveLoadSystem::MementoReader& data) override;

private:
    AISystem::AISettings settingsSave;
};
