#pragma once

#include <string_view>

#include "common/ManagerSingletonBase.h"

class MobileServicesManager;

// Decides when an interstitial advert follows a battle: the first win or loss of a run, then
// every FailsToShowInterstitial-th loss and every WinsToShowInterstitial-th win (counted
// apart). Nothing of it is saved.
class ADManager : public ManagerSingletonBase<ADManager> {
public:
    static constexpr std::string_view kTypeName = "ADManager";

    int failsToShowInterstitial = 2;
    int winsToShowInterstitial = 3;
    int CurrentFailsCounter = 0;
    int CurrentWinsCounter = 0;
    bool WasFirstAd = false;
    MobileServicesManager* CachedMobileAdsManager = nullptr;

    int FailsToShowInterstitial() const { return failsToShowInterstitial; }
    int WinsToShowInterstitial() const { return winsToShowInterstitial; }

    void AttachEvents() override;
    void DetachEvents() override;
    void BrodcastEvents() override;

    void HandlePlayerLoose();
    void HandlePlayerWin(float timeMs);

private:
    void CountTowardsInterstitial(int& counter, int limit);
    MobileServicesManager* Services();
};
