#pragma once

#include <functional>

// The advert side of the phone's mobile-services package: whether an advert is ready and
// showing it. A provider reports each shown advert's outcome exactly once, through one of the
// handlers it was given, on the main thread (possibly later than the show call returns).
class IAdvertProvider {
public:
    virtual ~IAdvertProvider() = default;

    virtual bool IsRewardedAdReady() const = 0;
    virtual void ShowRewardedAd(std::function<void()> onCompleted, std::function<void()> onSkipped) = 0;
    virtual bool IsInterstitialAdReady() const = 0;
    virtual void ShowInterstitialAd(std::function<void()> onClosed) = 0;
    // Whether this platform has an advert network at all (not whether an advert is ready now):
    // the controls whose only purpose is a rewarded advert are hidden where it never has.
    virtual bool CanServeAdverts() const { return true; }
};

// The desktop build has no advert network: no advert is ever ready.
class NoAdvertProvider : public IAdvertProvider {
public:
    bool CanServeAdverts() const override { return false; }
    bool IsRewardedAdReady() const override { return false; }
    void ShowRewardedAd(std::function<void()> onCompleted, std::function<void()> onSkipped) override {
        static_cast<void>(onCompleted);
        if (onSkipped) onSkipped();
    }
    bool IsInterstitialAdReady() const override { return false; }
    void ShowInterstitialAd(std::function<void()> onClosed) override {
        if (onClosed) onClosed();
    }
};
