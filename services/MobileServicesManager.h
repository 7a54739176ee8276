#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/IInitializable.h"
#include "common/ManagerSingletonBase.h"
#include "flow/ILeaderboardReporter.h"
#include "services/ADController.h"
#include "services/GameServicesController.h"
#include "services/IMobileServicesPlatform.h"
#include "services/LocalizationController.h"
#include "services/PrivacyCustomController.h"
#include "services/UtilitiesController.h"

// The single entry through which the game reaches the phone's services: adverts, the consent
// dialog, the store rating, the leaderboard and achievements. The package behind it is a
// platform: adverts come from the installed advert provider (the desktop has none, so none is
// ever ready) and consent, region and rating from the installed services platform (the
// desktop's keeps everything in the preferences).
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

    MobileServicesManager();
    ~MobileServicesManager() override;

    // Loads the consent texts and asks for consent; OnInitialized follows once it is given (or
    // not needed), and never after a decline, which closes the game.
    void Initialize() override;

    PrivacyCustomController& CustomPrivacy() { return customPrivacy_; }
    LocalizationController& Localization() { return localization_; }
    UtilitiesController& Utilities() { return utilities_; }
    IMobileServicesPlatform& Platform() { return *platform_; }
    // None installs the desktop's platform.
    void SetServicesPlatform(std::unique_ptr<IMobileServicesPlatform> platform);
    // Whether the platform can ever serve a rewarded advert: the controls that only offer one
    // are shown only then.
    bool CanServeRewardedAdverts() { return ads_.AdvertProvider().CanServeAdverts(); }
    // Analytics may record: consent granted, or a device outside the European Economic Area.
    bool IsDataCollectionAllowed();
    // A run without a window: the consent's answer (true accept), none to show the dialog.
    void SetConsentWithoutWindow(std::optional<bool> accept) { customPrivacy_.answerWithoutDialog = accept; }
    // What every manager made from now on answers (default accept: runs without a window).
    static void SetConsentWithoutWindowDefault(std::optional<bool> accept);

    void ShowInterstitialAD(std::function<void()> onADClosed = {});
    void ShowRewardedAD(std::function<void()> onSuccessCallback, std::function<void()> onFailCallback = {});
    void ShowGdprDialog(bool isForced);
    // The consent text of the key in the device country's column (the key when there is none).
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
    void StartServices();

    std::unique_ptr<IMobileServicesPlatform> platform_;
    ADController ads_;
    std::unique_ptr<GameServicesController> services_ = std::make_unique<GameServicesController>();
    LocalizationController localization_;
    PrivacyCustomController customPrivacy_;
    UtilitiesController utilities_;
};
