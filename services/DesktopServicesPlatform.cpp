/*
 * Answers the region, consent and rating questions from the locale and the preferences. The region
 * is worked out in one chain, from locale name to country code to EEA lookup, and its callback
 * runs before the request returns. Consent and rating state live in the preferences and are saved
 * at each change, while the rating dialog's opener is shared by all instances.
 */
#include "services/DesktopServicesPlatform.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/files/Prefs.h"

namespace {

// Built on first use, and returned by reference so that the setter can replace it for the whole
// process.
DesktopServicesPlatform::RatingDialogOpener& DesktopRatingOpener() {
    static DesktopServicesPlatform::RatingDialogOpener opener;
    return opener;
}

// The European Union's members with Iceland, Liechtenstein and Norway.
constexpr std::array<std::string_view, 30> kEeaCountries{"AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR",
                                                         "DE", "GR", "HU", "IE", "IT", "LV", "LT", "LU", "MT", "NL",
                                                         "PL", "PT", "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO"};

}  // namespace

DesktopServicesPlatform::DesktopServicesPlatform() : DesktopServicesPlatform(engine::Prefs::Default()) {}

DesktopServicesPlatform::DesktopServicesPlatform(engine::Prefs& prefs) : prefs_(&prefs) {}

void DesktopServicesPlatform::SetRatingDialogOpener(RatingDialogOpener opener) {
    DesktopRatingOpener() = std::move(opener);
}

std::string DesktopServicesPlatform::CountryOfLocale(std::string_view locale) {
    // Cuts off encoding and modifier: "de_AT@euro" becomes "de_AT", and the part after the
    // underscore gives "AT". With neither sign, find_first_of returns npos and substr keeps the
    // whole name.
    const std::size_t cut = locale.find_first_of(".@");
    const std::string_view name = locale.substr(0, cut);
    const std::size_t underscore = name.find('_');
    if (underscore == std::string_view::npos) return {};
    const std::string_view country = name.substr(underscore + 1);
    // Only two-letter codes pass; "es_419" has a region of three characters and gives an empty
    // code.
    if (country.size() != 2) return {};
    std::string code;
    for (char c : country) {
        // The cast matters because isalpha and toupper are undefined for negative char values.
        if (std::isalpha(static_cast<unsigned char>(c)) == 0) return {};
        code.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return code;
}

std::string DesktopServicesPlatform::SystemLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset, so the next one is tried.
        if (value != nullptr && value[0] != '\0') return value;
    }
    return {};
}

// Matches exactly against upper-case codes, the form CountryOfLocale returns; an empty code is
// kept apart from OUTSIDE.
EeaRegion DesktopServicesPlatform::RegionOfCountry(std::string_view countryCode) {
    if (countryCode.empty()) return EeaRegion::CANNOT_TELL;
    return std::find(kEeaCountries.begin(), kEeaCountries.end(), countryCode) != kEeaCountries.end()
               ? EeaRegion::INSIDE
               : EeaRegion::OUTSIDE;
}

std::string DesktopServicesPlatform::CountryCode() const { return CountryOfLocale(SystemLocale()); }

void DesktopServicesPlatform::RequestIsInEea(std::function<void(EeaRegion)> onAnswer) {
    if (onAnswer) onAnswer(RegionOfCountry(CountryCode()));
}

void DesktopServicesPlatform::GrantConsent() {
    prefs_->SetInt(kConsentKey, 1);
    prefs_->Save();
}

void DesktopServicesPlatform::RevokeConsent() {
    prefs_->SetInt(kConsentKey, 0);
    prefs_->Save();
}

// A missing key reads as 0, so consent never given and consent revoked look the same.
bool DesktopServicesPlatform::IsConsentGranted() const { return prefs_->GetInt(kConsentKey, 0) == 1; }

bool DesktopServicesPlatform::CanRequestRating() const { return prefs_->GetInt(kRatingStoppedKey, 0) != 1; }

void DesktopServicesPlatform::RequestRating(std::function<void(int)> onAnswer) {
    const RatingDialogOpener& opener = DesktopRatingOpener();
    // The request ends here without calling onAnswer, so a caller cannot rely on hearing back.
    if (!opener) {
        engine::Debug::Log("Rating dialog: there is no window to draw it in.");
        return;
    }
    // The callback holds this, so the platform object must outlive the open dialog.
    opener([this, onAnswer = std::move(onAnswer)](int answer) {
        if (answer > 0) {
            // An answer ends the requests as a refusal does.
            prefs_->SetInt(kRatingStarsKey, std::clamp(answer, 1, 5));
            prefs_->SetInt(kRatingStoppedKey, 1);
            prefs_->Save();
        }
        // The caller gets the raw answer: 7 would be stored as 5 stars but passed on as 7, and 0
        // is passed on with nothing stored.
        if (onAnswer) onAnswer(answer);
    });
}

void DesktopServicesPlatform::StopRatingRequests() {
    prefs_->SetInt(kRatingStoppedKey, 1);
    prefs_->Save();
}
