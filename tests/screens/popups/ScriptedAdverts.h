#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "services/IAdvertProvider.h"
#include "services/MobileServicesManager.h"

enum class AdvertOutcome { NotReady, Completes, Skipped };

// An advert network whose every advert ends as told: at once, or when Finish() is called
// (holdOutcome), as a player who watches it for a while.
class ScriptedAdverts : public IAdvertProvider {
public:
    explicit ScriptedAdverts(AdvertOutcome outcome) : outcome(outcome) {}

    // Installed on the manager, which owns it; the pointer stays valid while the manager lives.
    static ScriptedAdverts* InstallOn(MobileServicesManager& services, AdvertOutcome outcome) {
        auto adverts = std::make_unique<ScriptedAdverts>(outcome);
        ScriptedAdverts* raw = adverts.get();
        services.SetAdvertProvider(std::move(adverts));
        return raw;
    }

    bool IsRewardedAdReady() const override { return outcome != AdvertOutcome::NotReady; }
    void ShowRewardedAd(std::function<void()> onCompleted, std::function<void()> onSkipped) override {
        ++rewardedShown;
        pending_ = outcome == AdvertOutcome::Completes ? std::move(onCompleted) : std::move(onSkipped);
        if (!holdOutcome) Finish();
    }
    bool IsInterstitialAdReady() const override { return outcome != AdvertOutcome::NotReady; }
    void ShowInterstitialAd(std::function<void()> onClosed) override {
        ++interstitialShown;
        pending_ = std::move(onClosed);
        if (!holdOutcome) Finish();
    }

    // The advert on screen ends.
    void Finish() {
        last_ = pending_;
        std::function<void()> outcomeHandler = std::exchange(pending_, {});
        if (outcomeHandler) outcomeHandler();
    }
    // A network that reports the same ending twice.
    void RepeatLastOutcome() const {
        if (last_) last_();
    }

    AdvertOutcome outcome;
    bool holdOutcome = false;
    int rewardedShown = 0;
    int interstitialShown = 0;

private:
    std::function<void()> pending_;
    std::function<void()> last_;
};
