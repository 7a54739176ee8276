#pragma once

#include <functional>
#include <memory>

#include "services/IAdvertProvider.h"

// Shows adverts through the installed provider and turns their outcomes into the caller's
// actions. An advert that is not ready counts as failed (rewarded) or closed (interstitial), so
// the game never waits for one. The actions are reset to do-nothing ones after each outcome.
class ADController {
public:
    ADController();

    std::function<void()> OnRewardedADSuccess;
    std::function<void()> OnRewardedADFail;
    std::function<void()> OnInterstitialADClosed;

    // None installs the provider with no advert ready.
    void SetAdvertProvider(std::unique_ptr<IAdvertProvider> provider);
    IAdvertProvider& AdvertProvider() { return *provider_; }

    void ShowRewardedAD(std::function<void()> onSuccessCallback, std::function<void()> onFailCallback = {});
    void ShowInterstitialAD(std::function<void()> onADClosed = {});

private:
    void RewardedCompleted(unsigned showId);
    void RewardedSkipped(unsigned showId);
    void ResetRewardedActions();
    void InterstitialClosed(unsigned showId);

    std::unique_ptr<IAdvertProvider> provider_;
    // Numbers each show, so a late outcome of an advert that was replaced calls nothing.
    unsigned rewardedShowId_ = 0;
    unsigned interstitialShowId_ = 0;
};
