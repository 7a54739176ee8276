#pragma once

#include <string>
#include <string_view>

namespace engine {
class SettingsReader;
}

// Content of the mobile services: the consent dialog's template and texts and the privacy
// policy's address.
struct MobileServicesSettings {
    static constexpr std::string_view kAssetName = "MobileServicesSettings";

    std::string gdprConstentPrefab = "ConsentDialog";
    std::string adsLocAsset = "Texts/ConsentTexts.txt";
    // A web address, or a file of the shipped data folder (then opened as a file:// address).
    std::string privacyPolicyUrl = "Texts/PrivacyPolicy.txt";

    static MobileServicesSettings Load();
    static MobileServicesSettings Read(engine::SettingsReader& reader);

    std::string PrivacyPolicyAddress() const;
};
