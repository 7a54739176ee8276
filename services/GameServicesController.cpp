/*
 * Passes the game's achievement and score requests on to the client it owns, and turns the
 * client's events into log lines and an on-screen notice. Screen requests and score reports check
 * IsInitialized first: a screen request made too early starts the login and a score is dropped,
 * while unlocks go straight through. Screens are looked up among the live objects at each use, so
 * a run without them ends in a log line or in nothing.
 */
#include "services/GameServicesController.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "services/IGameServicesScreens.h"

GameServicesController::GameServicesController(std::unique_ptr<LocalGameServicesClient> client)
    : client_(client != nullptr ? std::move(client) : std::make_unique<LocalGameServicesClient>()) {
    // The notice follows every first unlock, whether or not the login events are attached.
    client_->OnAchievementUnlocked.Subscribe<&GameServicesController::AchievementUnlocked>(this);
}

// The body runs before client_ is destroyed, so the events are still there to unsubscribe from.
GameServicesController::~GameServicesController() {
    DetachEvents();
    client_->OnAchievementUnlocked.Unsubscribe<&GameServicesController::AchievementUnlocked>(this);
}

void GameServicesController::Initialize() { client_->Initialize(); }

// attached_ keeps repeated calls from subscribing twice, which would log each login twice; the
// screen requests call this every time they find the client not initialised.
void GameServicesController::AttachEvents() {
    if (attached_) return;
    attached_ = true;
    client_->OnLoginSucceeded.Subscribe<&GameServicesController::LoginSucceeded>(this);
    client_->OnLoginFailed.Subscribe<&GameServicesController::LoginFailed>(this);
}

void GameServicesController::DetachEvents() {
    if (!attached_) return;
    attached_ = false;
    client_->OnLoginSucceeded.Unsubscribe<&GameServicesController::LoginSucceeded>(this);
    client_->OnLoginFailed.Unsubscribe<&GameServicesController::LoginFailed>(this);
}

void GameServicesController::LoginSucceeded() { engine::Debug::Log("User logged in successfully."); }

void GameServicesController::LoginFailed() { engine::Debug::Log("User login failed."); }

// The result is not cached, so it follows screens that come and go; null means no engine is
// running or no such object lives.
IGameServicesScreens* GameServicesController::Screens() {
    engine::Engine* engine = engine::Engine::Current();
    return engine != nullptr ? engine->FindObjectOfType<IGameServicesScreens>() : nullptr;
}

void GameServicesController::ShowLederboard() { ShowSpecificLeaderBoard(std::string()); }

void GameServicesController::ShowSpecificLeaderBoard(const std::string& name) {
    // AttachEvents comes before Initialize because the client raises OnLoginSucceeded inside
    // Initialize. The request itself is not remembered: the caller has to ask again to see the
    // screen.
    if (!client_->IsInitialized()) {
        AttachEvents();
        Initialize();
        return;
    }
    if (IGameServicesScreens* screens = Screens()) {
        screens->ShowLeaderboardScreen(name);
    } else {
        engine::Debug::Log("Game services: there is no window to show the leaderboard in.");
    }
}

void GameServicesController::ShowAchievementsUI() {
    if (!client_->IsInitialized()) {
        AttachEvents();
        Initialize();
        return;
    }
    if (IGameServicesScreens* screens = Screens()) {
        screens->ShowAchievementsScreen();
    } else {
        engine::Debug::Log("Game services: there is no window to show the achievements in.");
    }
}

void GameServicesController::ReportScoreForSpecificLeaderboard(float value, const std::string& name) {
    // The score is dropped, not queued, and unlike the screen requests this does not start the
    // login.
    if (!client_->IsInitialized()) {
        engine::Debug::Log(fmt::format("Game services: not logged in; the score for \"{0}\" is not reported.", name));
        return;
    }
    // Far outside a whole score's range, or not a number, there is nothing sound to report.
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e18f) {
        engine::Debug::LogWarning(
            fmt::format("Game services: the score {0} for \"{1}\" is not reported.", value, name));
        return;
    }
    // The cast truncates toward zero: 1234.9 is reported as 1234 and -2.7 as -2. A float holds
    // whole numbers exactly only up to 16777216, so 16777217 already arrives as 16777216.
    client_->ReportScore(name, static_cast<std::int64_t>(value));
}

// No login check here: the client records unlocks before login too.
void GameServicesController::UnlockAchievement(const std::string& name) { client_->UnlockAchievement(name); }

void GameServicesController::RevealAchievement(const std::string& name) { client_->RevealAchievement(name); }

// Runs inside the client's UnlockAchievement, once the record is in place and its save is queued.
void GameServicesController::AchievementUnlocked(const std::string& name) {
    if (IGameServicesScreens* screens = Screens()) screens->ShowAchievementUnlocked(name);
}
