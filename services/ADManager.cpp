/*
 * Turns wins and losses into interstitial requests. The two handlers keep separate counters but
 * share WasFirstAd, so one early advert, after either outcome, puts both on their limits.
 */
#include "services/ADManager.h"

#include "flow/GameEventsManager.h"
#include "services/MobileServicesManager.h"

void ADManager::AttachEvents() {
    if (GameEventsManager* events = GameEventsManager::Instance()) {
        events->OnPlayerLooseScenario.Subscribe<&ADManager::HandlePlayerLoose>(this);
        events->OnPlayerWinScenario.Subscribe<&ADManager::HandlePlayerWin>(this);
    }
}

void ADManager::DetachEvents() {
    if (GameEventsManager* events = GameEventsManager::Instance()) {
        events->OnPlayerLooseScenario.Unsubscribe<&ADManager::HandlePlayerLoose>(this);
        events->OnPlayerWinScenario.Unsubscribe<&ADManager::HandlePlayerWin>(this);
    }
}

void ADManager::BrodcastEvents() {
    if (CachedMobileAdsManager == nullptr) CachedMobileAdsManager = MobileServicesManager::Instance();
}

MobileServicesManager* ADManager::Services() {
    if (CachedMobileAdsManager == nullptr) CachedMobileAdsManager = MobileServicesManager::Instance();
    return CachedMobileAdsManager;
}

void ADManager::HandlePlayerLoose() { CountTowardsInterstitial(CurrentFailsCounter, FailsToShowInterstitial()); }

void ADManager::HandlePlayerWin(float timeMs) {
    static_cast<void>(timeMs);
    CountTowardsInterstitial(CurrentWinsCounter, WinsToShowInterstitial());
}

// While WasFirstAd is false the limit is ignored; afterwards a limit of 3 returns at counts 1 and
// 2 and asks at 3. The counter restarts before the request, whatever comes of it. The flag is set
// when the advert closes, or at once without services, so an outcome arriving before then asks
// again.
void ADManager::CountTowardsInterstitial(int& counter, int limit) {
    ++counter;
    if (WasFirstAd && counter < limit) return;
    counter = 0;
    MobileServicesManager* services = Services();
    if (services == nullptr) {
        WasFirstAd = true;
        return;
    }
    services->ShowInterstitialAD([this] { WasFirstAd = true; });
}
