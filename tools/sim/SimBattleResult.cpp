/*
 * Converts one battle's result to text, to JSON and back, and derives the winner and the time
 * shown in them. The outcome leads: it decides which winner is named, whether an error is written
 * and which lines the text has. Writing and reading JSON are meant to pair up across two
 * processes, so a field name changed in one must change in the other. Reading is strict about
 * types but lenient about absence, where a field keeps its default.
 */
#include "tools/sim/SimBattleResult.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "common/Constants.h"
#include "engine/files/JsonFieldReader.h"
#include "engine/widgets/NumberText.h"

namespace sim {

namespace {

constexpr long long kMsPerHour = 3600000;

// False means the field is there but does not fit; absent or null returns true and leaves the
// value as it was, so the struct's defaults stand.
template <class T>
bool ReadIf(const nlohmann::json& json, const char* field, T& value) {
    const auto found = json.find(field);
    if (found == json.end() || found->is_null()) return true;
    if constexpr (engine::detail::JsonNumber<T>) {
        // Only a number the field holds exactly (a whole one for a whole field) and finite.
        std::string what;
        return engine::detail::ReadJsonNumber(*found, value, std::numeric_limits<T>::lowest(),
                                              std::numeric_limits<T>::max(), what);
    } else {
        try {
            // Throws when the JSON type does not match, for instance a number where a string is
            // wanted; the exception becomes a plain false.
            value = found->get<T>();
            return true;
        } catch (const nlohmann::json::exception&) {
            return false;
        }
    }
}

}  // namespace

std::string_view ToString(SimOutcome outcome) {
    switch (outcome) {
        case SimOutcome::Won: return "won";
        case SimOutcome::Lost: return "lost";
        case SimOutcome::Unfinished: return "unfinished";
        case SimOutcome::Failed: return "failed";
    }
    // Reached only by a value outside the enumerators. With no default case above, compilers can
    // warn when a new outcome is not handled.
    return "failed";
}

// Compares with the output of ToString, so each word is spelled in one place. The match is exact
// ("Won" gives none), and a new outcome must be added to this list to be readable.
std::optional<SimOutcome> SimOutcomeFromString(std::string_view text) {
    for (SimOutcome outcome : {SimOutcome::Won, SimOutcome::Lost, SimOutcome::Unfinished, SimOutcome::Failed}) {
        if (ToString(outcome) == text) return outcome;
    }
    return std::nullopt;
}

std::string SimBattleResult::WinnerKind() const {
    if (outcome == SimOutcome::Won) return "player";
    if (outcome == SimOutcome::Lost) return "computer";
    return "none";
}

std::string SimBattleResult::WinnerText() const {
    if (outcome == SimOutcome::Won) return "player";
    if (outcome != SimOutcome::Lost) return "none";
    // A single remaining side is named directly. Otherwise the sides are gathered from the node
    // counts: if computer sides 2 and 3 still hold nodes, the text is "computer sides 2, 3".
    if (winnerParentId) return fmt::format("computer side {}", *winnerParentId);
    std::string sides;
    for (const SideNodes& side : nodesPerSide) {
        if (side.nodes == 0 || side.parentId == Constants::NODE_NEUTRAL_PARENT_ID ||
            side.parentId == Constants::NODE_PLAYER_PARENT_ID) {
            continue;
        }
        sides += sides.empty() ? fmt::format("{}", side.parentId) : fmt::format(", {}", side.parentId);
    }
    // With no computer side left in the list, a lost battle still gets a winner, just without a
    // number.
    return sides.empty() ? std::string("computer") : "computer sides " + sides;
}

std::string SimBattleResult::BattleTimeText() const { return TimeText(battleTimeMs); }

nlohmann::json SimBattleResult::ToJson() const {
    nlohmann::json sides = nlohmann::json::array();
    for (const SideNodes& side : nodesPerSide) {
        sides.push_back({{"parentId", side.parentId}, {"side", SideName(side.parentId)}, {"nodes", side.nodes}});
    }
    nlohmann::json json = {
        {"scenario", scenario},
        {"directory", directory},
        {"orderNo", orderNo},
        {"scenarioId", scenarioId},
        {"seed", seed},
        {"player", player},
        {"maxMinutes", maxMinutes},
        {"result", std::string(ToString(outcome))},
        {"winner", WinnerKind()},
        {"winnerParentId", outcome == SimOutcome::Won ? nlohmann::json(Constants::NODE_PLAYER_PARENT_ID)
                           : winnerParentId           ? nlohmann::json(*winnerParentId)
                                                      : nlohmann::json(nullptr)},
        {"battleTimeMs", battleTimeMs},
        {"battleTime", BattleTimeText()},
        {"stars", stars},
        {"kPoints", kPoints},
        {"nodesPerSide", sides},
    };
    // The key exists only for a failed battle, so a reader must not count on it.
    if (outcome == SimOutcome::Failed) json["error"] = error;
    return json;
}

std::optional<SimBattleResult> SimBattleResult::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto scenarioField = json.find("scenario");
    const auto resultField = json.find("result");
    // These two are the only required fields; without both as strings the object is not taken for
    // a result.
    if (scenarioField == json.end() || !scenarioField->is_string() || resultField == json.end() ||
        !resultField->is_string()) {
        return std::nullopt;
    }
    const std::optional<SimOutcome> outcome = SimOutcomeFromString(resultField->get<std::string>());
    if (!outcome) return std::nullopt;

    SimBattleResult result;
    result.scenario = scenarioField->get<std::string>();
    result.outcome = *outcome;
    std::optional<int> winnerId;
    // Read into a local first, since the member is an optional and whether the id is kept depends
    // on the outcome.
    if (const auto winner = json.find("winnerParentId"); winner != json.end() && !winner->is_null()) {
        int id = -1;
        if (!ReadIf(json, "winnerParentId", id)) return std::nullopt;
        winnerId = id;
    }
    // Starts as an empty array so that a missing "nodesPerSide" passes the array check below as an
    // empty list.
    nlohmann::json sides = nlohmann::json::array();
    // The chain stops at the first field that does not fit, and the whole result is then rejected
    // rather than returned half filled. The derived fields "winner" and "battleTime" are not read,
    // as they can be computed again.
    const bool fieldsRead = ReadIf(json, "directory", result.directory) && ReadIf(json, "orderNo", result.orderNo) &&
                            ReadIf(json, "scenarioId", result.scenarioId) && ReadIf(json, "seed", result.seed) &&
                            ReadIf(json, "player", result.player) && ReadIf(json, "maxMinutes", result.maxMinutes) &&
                            ReadIf(json, "battleTimeMs", result.battleTimeMs) && ReadIf(json, "stars", result.stars) &&
                            ReadIf(json, "kPoints", result.kPoints) && ReadIf(json, "error", result.error) &&
                            ReadIf(json, "nodesPerSide", sides);
    if (!fieldsRead || !sides.is_array()) return std::nullopt;
    for (const nlohmann::json& side : sides) {
        SideNodes entry;
        if (!side.is_object() || !ReadIf(side, "parentId", entry.parentId) || !ReadIf(side, "nodes", entry.nodes)) {
            return std::nullopt;
        }
        result.nodesPerSide.push_back(entry);
    }
    // Only a lost battle keeps the id: for a win the outcome already tells the winner, and the
    // other outcomes have none.
    if (winnerId && result.outcome == SimOutcome::Lost) result.winnerParentId = winnerId;
    return result;
}

std::string SimBattleResult::ToText() const {
    std::string text = fmt::format("Scenario:    {}", scenario);
    // A failure before the scenario was found has no folder, and its order number and id would
    // only be defaults.
    if (outcome != SimOutcome::Failed || !directory.empty()) {
        text += fmt::format(" (folder {}, order {}, id {})", directory, orderNo, scenarioId);
    }
    text += fmt::format("\nSeed:        {}, the player's side {}\n", seed,
                        player == "ai" ? "played by the AI" : "left idle");
    text += fmt::format("Result:      {}\n", ToString(outcome));
    if (outcome == SimOutcome::Failed) {
        // A failed battle has no winner, time or node counts worth printing, so the text ends
        // here.
        text += fmt::format("Error:       {}\n", error);
        return text;
    }
    text += fmt::format("Winner:      {}\n", WinnerText());
    text += fmt::format("Battle time: {}", BattleTimeText());
    if (outcome == SimOutcome::Unfinished) {
        text += fmt::format(" (limit {} min)", numbertext::FloatToText(maxMinutes));
    }
    text += fmt::format("\nStars:       {}\nK-points:    {}\nNodes:      ", stars, kPoints);
    for (std::size_t i = 0; i < nodesPerSide.size(); ++i) {
        // Each entry brings its own leading space, and all but the first a comma, giving "Nodes:
        // player: 4, neutral: 2".
        text += fmt::format("{} {}: {}", i == 0 ? "" : ",", SideName(nodesPerSide[i].parentId), nodesPerSide[i].nodes);
    }
    text += "\n";
    return text;
}

std::string SimBattleResult::SideName(int parentId) {
    if (parentId == Constants::NODE_NEUTRAL_PARENT_ID) return "neutral";
    if (parentId == Constants::NODE_PLAYER_PARENT_ID) return "player";
    return fmt::format("computer side {}", parentId);
}

std::string SimBattleResult::TimeText(float timeMs) {
    const std::string minutes = CommonExtensions::ToTimeFormatt(timeMs, "mm:ss");
    // The formatter leaves the hours out.
    const long long hours = std::max(std::llround(timeMs), 0LL) / kMsPerHour;
    return hours > 0 ? fmt::format("{}:{}", hours, minutes) : minutes;
}

}  // namespace sim
