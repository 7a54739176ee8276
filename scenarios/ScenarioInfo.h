#pragma once

#include <string>

#include "common/IIDEquatable.h"

// One entry of the scenario catalogue: campaign position, folder, display-name key and id.
class ScenarioInfo : public IIDEquatable {
public:
    ScenarioInfo() = default;
    ScenarioInfo(std::string directoryName, std::string nameKey, int scenarioId);
    ScenarioInfo(const ScenarioInfo&) = default;
    ScenarioInfo& operator=(const ScenarioInfo&) = default;

    // Empty folder, the default text key, order 0 and a fresh random id.
    static ScenarioInfo GetDefault();

    int ID() const override { return scenarioId; }
    bool IDEqual(int otherId) const override { return scenarioId == otherId; }

    int OrderNo() const { return orderNo; }
    const std::string& ScenarioDirectoryName() const { return scenarioDirectoryName; }
    const std::string& ScenarioNameKey() const { return scenarioNameKey; }
    int ScenarioId() const { return scenarioId; }

    void SetId(int id) { scenarioId = id; }
    void SetNameKey(std::string nameKey) { scenarioNameKey = std::move(nameKey); }
    void SetOrderNo(int value) { orderNo = value; }
    void SetDirectoryName(std::string name) { scenarioDirectoryName = std::move(name); }

private:
    int orderNo = 0;
    std::string scenarioDirectoryName;
    std::string scenarioNameKey;
    int scenarioId = 0;
};
