#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "services/IMobileServicesPlatform.h"

namespace engine {
class Prefs;
}

// The mobile-services package of the desktop: everything stays on the player's machine. The
// region comes from the system locale's country, the consent and the rating's answer are kept
// in the preferences, the rating is asked by a dialog the interface installs, and the runtime
// has nothing to start.
class DesktopServicesPlatform : public IMobileServicesPlatform {
public:
    static constexpr std::string_view kConsentKey = "DATA_PRIVACY_CONSENT";
    static constexpr std::string_view kRatingStoppedKey = "RATING_STOPPED";
    static constexpr std::string_view kRatingStarsKey = "RATING_STARS";

    // Opens the rating dialog and calls back with the player's answer (0 refused, 1 to 5 stars).
    using RatingDialogOpener = std::function<void(std::function<void(int)>)>;

    // The process-wide preferences.
    DesktopServicesPlatform();
    explicit DesktopServicesPlatform(engine::Prefs& prefs);

    // The rating dialog of the window; none without one (the request is then only logged).
    static void SetRatingDialogOpener(RatingDialogOpener opener);

    void RequestIsInEea(std::function<void(EeaRegion)> onAnswer) override;
    std::string CountryCode() const override;
    void GrantConsent() override;
    void RevokeConsent() override;
    bool IsConsentGranted() const override;
    bool CanRequestRating() const override;
    void RequestRating(std::function<void(int)> onAnswer) override;
    void StopRatingRequests() override;
    bool IsRuntimeStarted() const override { return runtimeStarted_; }
    void StartRuntime() override { runtimeStarted_ = true; }

    // The country of a locale name ("fr_FR.UTF-8" -> "FR"); empty for "C", "POSIX" or none.
    static std::string CountryOfLocale(std::string_view locale);
    // The locale that names the messages' language: LC_ALL, else LC_MESSAGES, else LANG.
    static std::string SystemLocale();
    static EeaRegion RegionOfCountry(std::string_view countryCode);

private:
    engine::Prefs* prefs_;
    bool runtimeStarted_ = false;
};
