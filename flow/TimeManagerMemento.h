#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "common/MementoBase.h"

class TimeManager;

// The scenario clock as saved: the elapsed milliseconds only; whether it runs is not saved.
class TimeManagerMemento : public SaveLoadSystem::MementoBase {
public:
    static constexpr std::string_view kTypeName = "TimeManagerMemento";

    void CreateMemento(IManager& sourceManager) override;
    void CreateMemento(const TimeManager& sourceManager);

    float CurrentMsCounterSave() const { return currentMsCounterSave; }

    nlohmann::json ToJson() const override;
    // False, with the memento unchanged, when the data has another shape or the counter is no
    // battle time (from 0 to Constants::BATTLE_TIME_MAX_MS).
    bool FromJson(SaveLoadSystem::MementoReader& data) override;

private:
    float currentMsCounterSave = 0.0f;
};
