#pragma once

#include <string>

// The game-services screens and the unlock notice, drawn by the interface layer; the
// game-services controller finds them among the live objects. Without them (a headless run)
// the requests are only logged.
class IGameServicesScreens {
public:
    virtual ~IGameServicesScreens() = default;

    virtual void ShowAchievementsScreen() = 0;
    // An empty name shows every leaderboard.
    virtual void ShowLeaderboardScreen(const std::string& boardName) = 0;
    virtual void ShowAchievementUnlocked(const std::string& name) = 0;
};
