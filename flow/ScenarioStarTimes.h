#pragma once

#include <optional>
#include <string>
#include <string_view>

class ScenarioDataManager;

// The three star thresholds of a scenario (battle times in ms: one, two and three stars), read
// before the scenario is played from the reward file in its folder of the scenarios root.
struct ScenarioStarTimes {
    static constexpr std::string_view kDataManagerType = "ScenarioDataManager";
    static constexpr std::string_view kDefaultFileName = "ScenarioDataManagerSave";

    float oneStarMs = 0.0f;
    float twoStarsMs = 0.0f;
    float threeStarsMs = 0.0f;

    // None (with a logged line) when the folder holds no readable reward file.
    static std::optional<ScenarioStarTimes> ReadFor(const std::string& scenarioDirectoryName);
    static ScenarioStarTimes Of(const ScenarioDataManager& data);

    // "★ 02:55  ★★ 01:45  ★★★ 01:10": as many stars as a finish under each time earns.
    std::string ToText() const;
};
