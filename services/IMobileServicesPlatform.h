#pragma once

#include <functional>
#include <string>

// The package's answer to "is this device in the European Economic Area".
enum class EeaRegion { CANNOT_TELL = 0, INSIDE = 1, OUTSIDE = 2 };

// The consent, region, store-rating and runtime side of the mobile-services package; the
// adverts are IAdvertProvider. Answers arrive on the main thread, possibly later than the call.
class IMobileServicesPlatform {
public:
    virtual ~IMobileServicesPlatform() = default;

    virtual void RequestIsInEea(std::function<void(EeaRegion)> onAnswer) = 0;
    // The device's country as an upper-case two-letter code ("FR"), or empty when unknown.
    virtual std::string CountryCode() const = 0;

    virtual void GrantConsent() = 0;
    virtual void RevokeConsent() = 0;
    virtual bool IsConsentGranted() const = 0;

    virtual bool CanRequestRating() const = 0;
    // The player's answer: 0 refused, 1 to 5 the stars given.
    virtual void RequestRating(std::function<void(int)> onAnswer) = 0;
    virtual void StopRatingRequests() = 0;

    virtual bool IsRuntimeStarted() const = 0;
    virtual void StartRuntime() = 0;
};
