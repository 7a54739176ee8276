#pragma once

#include <string>

// Where a scenario's score goes: the mobile-services manager implements it and the game events
// manager finds it among the live objects. Without one, scores are only logged.
class ILeaderboardReporter {
public:
    virtual ~ILeaderboardReporter() = default;

    virtual void ReportScoreToLeaderboard(float value, const std::string& boardName) = 0;
};
