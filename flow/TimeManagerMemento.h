#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "common/Constants.h"
#include "common/MementoFields.h"

class TimeManager;

// The scenario clock as saved: the elapsed milliseconds only; whether it runs is not saved.
class TimeManagerMemento : public SaveLoadSystem::FieldsMemento<TimeManagerMemento> {
public:
    static constexpr std::string_view kTypeName = "TimeManagerMemento";

    void CreateMemento(IManager& sourceManager) override;
    void CreateMemento(const TimeManager& sourceManager);

    float CurrentMsCounterSave() const { return currentMsCounterSave; }

    // The counter is a battle time (from 0 to Constants::BATTLE_TIME_MAX_MS).
    template <class Archive>
    bool Fields(Archive& a) {
        return a.Field("currentMsCounterSave", currentMsCounterSave, 0.0f, Constants::BATTLE_TIME_MAX_MS);
    }

private:
    float currentMsCounterSave = 0.0f;
};
