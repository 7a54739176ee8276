#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace sim {

// How a headless battle went, seen from the player's side.
enum class SimOutcome { Won, Lost, Unfinished, Failed };

std::string_view ToString(SimOutcome outcome);
std::optional<SimOutcome> SimOutcomeFromString(std::string_view text);

// The result of one headless battle: what was played, who won, when, what the player earned
// and what each side held at the end. Its JSON form is what "play --json" prints and what the
// campaign reads back from its children; its text form is stable for a given seed.
struct SimBattleResult {
    struct SideNodes {
        int parentId = 0;
        int nodes = 0;
        bool operator==(const SideNodes&) const = default;
    };

    // The argument as given, the catalogue folder the battle was played as (a path's own folder
    // name), and the catalogue entry's order number and id.
    std::string scenario;
    std::string directory;
    int orderNo = 0;
    int scenarioId = -1;
    std::uint32_t seed = 0;
    std::string player;  // "ai" or "idle"
    float maxMinutes = 0.0f;

    SimOutcome outcome = SimOutcome::Failed;
    // The computer side that is left, or none (the player won, several computer sides are left,
    // or the battle did not end).
    std::optional<int> winnerParentId;
    float battleTimeMs = 0.0f;
    int stars = 0;
    int kPoints = 0;
    std::vector<SideNodes> nodesPerSide;
    // Why the battle could not be played (Failed only).
    std::string error;
    // Wall-clock time the battle's frames took, from the scenario's start to its end, less the
    // frame that ended it (where the end of the battle is saved); for measuring speed, so neither
    // the text nor the JSON shows it.
    double battleWallSeconds = 0.0;
    // Wall-clock time of the frame that ended the battle, files written at its end included.
    double endFrameSeconds = 0.0;

    // "player", "computer" or "none".
    std::string WinnerKind() const;
    // "player", "computer side 2", "computer sides" or "none".
    std::string WinnerText() const;
    // "mm:ss", with the hours in front from one hour on.
    std::string BattleTimeText() const;

    nlohmann::json ToJson() const;
    // None when the JSON is not a result object.
    static std::optional<SimBattleResult> FromJson(const nlohmann::json& json);
    // The lines "play" prints without --json.
    std::string ToText() const;

    static std::string SideName(int parentId);
    static std::string TimeText(float timeMs);
};

}  // namespace sim
