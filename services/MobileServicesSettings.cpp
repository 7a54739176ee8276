/*
 * Reads the settings asset over the struct's built-in defaults and turns the policy's location
 * into an address that can be opened.
 */
#include "services/MobileServicesSettings.h"

#include <optional>

#include "engine/files/Folders.h"
#include "engine/files/SettingsAssets.h"

MobileServicesSettings MobileServicesSettings::Load() {
    std::optional<engine::SettingsReader> reader = engine::SettingsAssets::Default().Reader(kAssetName);
    return reader ? Read(*reader) : MobileServicesSettings();
}

MobileServicesSettings MobileServicesSettings::Read(engine::SettingsReader& reader) {
    MobileServicesSettings settings;
    // Each field passes its present value as the fallback, so the defaults are stated only in the
    // struct.
    settings.gdprConstentPrefab = reader.Get("gdprConstentPrefab", settings.gdprConstentPrefab);
    settings.adsLocAsset = reader.Get("adsLocAsset", settings.adsLocAsset);
    settings.privacyPolicyUrl = reader.Get("privacyPolicyUrl", settings.privacyPolicyUrl);
    reader.ReportUnknownFields();
    return settings;
}

std::string MobileServicesSettings::PrivacyPolicyAddress() const {
    // The default "Texts/PrivacyPolicy.txt" holds no "://", so it is joined to the data folder and
    // prefixed.
    if (privacyPolicyUrl.find("://") != std::string::npos) return privacyPolicyUrl;
    return "file://" + (engine::Folders::DataPath() / privacyPolicyUrl).lexically_normal().string();
}
