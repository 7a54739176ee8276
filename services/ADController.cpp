/*
 * Stores the caller's actions for one rewarded and one interstitial advert and runs the one that
 * fits the outcome. Each show takes a new number from its kind's counter. If the provider has
 * nothing ready, the fail or closed action runs within the call; otherwise the provider gets
 * handlers that carry the number. A handler whose number is no longer current does nothing.
 */
#include "services/ADController.h"

#include <utility>

#include "engine/core/Debug.h"

namespace {

std::function<void()> DoNothingAdAction() {
    return [] {};
}

}  // namespace

ADController::ADController()
    : OnRewardedADSuccess(DoNothingAdAction()),
      OnRewardedADFail(DoNothingAdAction()),
      OnInterstitialADClosed(DoNothingAdAction()),
      provider_(std::make_unique<NoAdvertProvider>()) {}

void ADController::SetAdvertProvider(std::unique_ptr<IAdvertProvider> provider) {
    // Keeps provider_ non-null, so the show methods use it without a check.
    provider_ = provider != nullptr ? std::move(provider) : std::make_unique<NoAdvertProvider>();
}

void ADController::ShowRewardedAD(std::function<void()> onSuccessCallback, std::function<void()> onFailCallback) {
    // Calling an empty std::function throws, so a missing action becomes one that does nothing.
    OnRewardedADSuccess = onSuccessCallback ? std::move(onSuccessCallback) : DoNothingAdAction();
    OnRewardedADFail = onFailCallback ? std::move(onFailCallback) : DoNothingAdAction();
    const unsigned showId = ++rewardedShowId_;
    if (!provider_->IsRewardedAdReady()) {
        engine::Debug::Log("Rewarded AD - Not ready.");
        std::function<void()> fail = std::move(OnRewardedADFail);
        ResetRewardedActions();
        fail();
        return;
    }
    provider_->ShowRewardedAd([this, showId] { RewardedCompleted(showId); },
                              [this, showId] { RewardedSkipped(showId); });
}

void ADController::ShowInterstitialAD(std::function<void()> onADClosed) {
    OnInterstitialADClosed = onADClosed ? std::move(onADClosed) : DoNothingAdAction();
    const unsigned showId = ++interstitialShowId_;
    if (!provider_->IsInterstitialAdReady()) {
        engine::Debug::Log("Interstitial AD - Not ready.");
        std::function<void()> closed = std::exchange(OnInterstitialADClosed, DoNothingAdAction());
        closed();
        return;
    }
    provider_->ShowInterstitialAd([this, showId] { InterstitialClosed(showId); });
}

void ADController::RewardedCompleted(unsigned showId) {
    if (showId != rewardedShowId_) return;
    engine::Debug::Log("Rewarded ad has completed.");
    // Reset before the call: the action may ask for the next advert.
    std::function<void()> success = std::move(OnRewardedADSuccess);
    ResetRewardedActions();
    // Retires this show's number before the action runs: show 4 leaves the counter at 5, a
    // repeated report of 4 is dropped, and a show started by the action gets 6. Advancing
    // afterwards would make that new show stale.
    ++rewardedShowId_;
    success();
}

void ADController::RewardedSkipped(unsigned showId) {
    if (showId != rewardedShowId_) return;
    engine::Debug::Log("Rewarded ad was skipped.");
    std::function<void()> fail = std::move(OnRewardedADFail);
    ResetRewardedActions();
    ++rewardedShowId_;
    fail();
}

void ADController::ResetRewardedActions() {
    OnRewardedADSuccess = DoNothingAdAction();
    OnRewardedADFail = DoNothingAdAction();
}

void ADController::InterstitialClosed(unsigned showId) {
    if (showId != interstitialShowId_) return;
    engine::Debug::Log("Interstitial ad has been closed.");
    std::function<void()> closed = std::exchange(OnInterstitialADClosed, DoNothingAdAction());
    ++interstitialShowId_;
    closed();
}
