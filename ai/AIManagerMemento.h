#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "ai/AISettings.h"
#include "common/MementoFields.h"

class AIManager;

// The AI settings of a scenario as saved: a copy, never the live settings.
class AIManagerMemento : public SaveLoadSystem::FieldsMemento<AIManagerMemento> {
public:
    static constexpr std::string_view kTypeName = "AIManagerMemento";

    void CreateMemento(IManager& sourceManager) override;
    void CreateMemento(const AIManager& sourceManager);

    const AISystem::AISettings& SettingsSave() const { return settingsSave; }

    template <class Archive>
    bool Fields(Archive& a) {
        return a.Field("settingsSave", settingsSave);
    }

private:
    AISystem::AISettings settingsSave;
};
