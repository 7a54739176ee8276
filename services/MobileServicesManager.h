#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/IInitializable.h"
#include "common/ManagerSingletonBase.h"
#include "flow/ILeaderboardReporter.h"
#include "services/ADController.h"
#include "services/GameServicesController.h"

// The single entry through which the game reaches the phone's services: adverts, the consent
// dialog, the store rating, the leaderboard and achievements. This desktop build has no
// mobile-services package: adverts come from the installed advert provider (none is ever
// ready by default) and every other service only logs that the platform lacks it.
//
// Instance() creates the manager on first use, on an object that lives through scene changes,
// so callers never need to check for it while an engine runs.
class MobileServicesManager : public ManagerSingletonBase<MobileServicesManager>,
                              public IInitializable,
                              public ILeaderboardReporter {
public:
    static constexpr std::string_view kTypeName = "MobileServicesManager";

    // The live manager, created when there is none; none only without an engine.
    static MobileServicesManager* Instance();

    ADController& ADS() { return ads_; }
    void SetAdvertProvider(std::unique_ptr<IAdvertProvider> provider) { ads_.SetAdvertProvider(std::move(provider)); }

    // Nothing to start on this platform: reports ready at once.
    void Initialize() override;

    void ShowInterstitialAD(std::function<void()> onADClosed = {});
    void ShowRewardedAD(std::function<void()> onSuccessCallback, std::function<void()> onFailCallback = {});
    void ShowGdprDialog(bool isForced);
    // The key itself: there are no consent texts on this platform.
    std::string GetLocalizedText(const std::string& key) const;
    void ShowRatingDialog();
    // Game services: the leaderboard and the achievements, kept by the local client.
    GameServicesController& Services() { return *services_; }
    // For tests: a controller over another client.
    void SetServices(std::unique_ptr<GameServicesController> services);
    void UnlockAchievementByName(const std::string& name);
    void RevealAchievementByName(const std::string& name);
    // Whether the game-services client has recorded the achievement as unlocked.
    bool IsAchievementUnlocked(const std::string& name) const;
    void ShowAchievementsUI();
    void ReportScoreToLeaderboard(float value, const std::string& boardName) override;
    // A non-empty name shows that leaderboard, an empty one all of them.
    void ShowLeaderboard(const std::string& boardName = {});
    // Detaches the game-services controller.
    void DetachEvents() override;

private:
    ADController ads_;
    std::unique_ptr<GameServicesController> services_ = std::make_unique<GameServicesController>();
};
