#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

// The consent dialog's texts: a ";" file of its own whose first line is a header and whose
// columns follow the device's country (GetLocIndex), not the game's language.
class LocalizationController {
public:
    static constexpr std::string_view kDefaultAsset = "Texts/ConsentTexts.txt";

    // Relative to the shipped data folder.
    std::string adsLocAsset = std::string(kDefaultAsset);
    char linesDivider = '\n';
    char fieldsDivider = ';';
    std::string privacyPolicyTag = "$POLICY_URL";
    std::string privacyPolicyUrl;
    std::map<std::string, std::string, std::less<>> LocalizedValues;

    // Reads adsLocAsset from the shipped data folder (a missing file counts as empty).
    void Initialize(std::string_view countryCode);
    // Reads the given text; lines too short for the country's column, and repeated keys, are
    // logged and skipped.
    void InitializeFromText(std::string_view text, std::string_view countryCode);

    std::string GetText(std::string_view key) const;

    // France 3, Germany 4, Poland 1, any other country 2.
    static int GetLocIndex(std::string_view countryCode);
};
