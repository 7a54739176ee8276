/*
 * Builds catalogue entries; a default one carries a new random id, so callers recognise a failed
 * lookup by its empty folder or different id.
 */
#include "scenarios/ScenarioInfo.h"

#include "common/Constants.h"
#include "engine/core/Random.h"

ScenarioInfo::ScenarioInfo(std::string directoryName, std::string nameKey, int scenarioId)
    : scenarioDirectoryName(std::move(directoryName)), scenarioNameKey(std::move(nameKey)), scenarioId(scenarioId) {}

ScenarioInfo ScenarioInfo::GetDefault() {
    return ScenarioInfo("", std::string(Constants::LOC_DEFAULT_KEY), engine::Random::Default().NewId());
}
