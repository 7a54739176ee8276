#pragma once

#include <memory>
#include <string>

#include "services/LocalGameServicesClient.h"

class IGameServicesScreens;

// Between the game and the game-services client: the leaderboard and achievement requests, and
// the client's login notices. The screens show only once the client is initialised; before
// that a screen request starts the initialisation instead and shows nothing.
class GameServicesController {
public:
    static constexpr const char* kLeaderboardName = "CorvaneLeaderboard";

    // None: the desktop's local client over the data folder.
    explicit GameServicesController(std::unique_ptr<LocalGameServicesClient> client = nullptr);
    ~GameServicesController();
    GameServicesController(const GameServicesController&) = delete;
    GameServicesController& operator=(const GameServicesController&) = delete;

    void Initialize();
    void AttachEvents();
    void DetachEvents();

    void ShowLederboard();
    void ShowSpecificLeaderBoard(const std::string& name);
    void ShowAchievementsUI();
    // Only once initialised; the value is truncated to a whole score.
    void ReportScoreForSpecificLeaderboard(float value, const std::string& name);
    void UnlockAchievement(const std::string& name);
    void RevealAchievement(const std::string& name);

    LocalGameServicesClient& Client() { return *client_; }
    const LocalGameServicesClient& Client() const { return *client_; }

private:
    void LoginSucceeded();
    void LoginFailed();
    void AchievementUnlocked(const std::string& name);
    static IGameServicesScreens* Screens();

    std::unique_ptr<LocalGameServicesClient> client_;
    bool attached_ = false;
};
