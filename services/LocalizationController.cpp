/*
 * Loads a table of texts by key for one country and answers lookups from it. Initialize reads the
 * file and hands its contents to InitializeFromText, which picks one column by country and stores
 * only that column in LocalizedValues. GetText then looks keys up and puts the privacy policy
 * address in place of its tag. Another country therefore needs another Initialize.
 */
#include "services/LocalizationController.h"

#include <fstream>
#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/files/Folders.h"

namespace {

// Also strips the "\r" that Windows line ends leave behind, as the file is read in binary. The
// result is a view into the given text and lives no longer than it does.
std::string_view TrimConsentField(std::string_view text) {
    const std::string_view blanks = " \t\r\n";
    const std::size_t begin = text.find_first_not_of(blanks);
    if (begin == std::string_view::npos) return {};
    const std::size_t end = text.find_last_not_of(blanks);
    return text.substr(begin, end - begin + 1);
}

// Gives one part more than there are dividers, so the result is never empty: "a;;b" gives "a", ""
// and "b", and an empty text gives one empty part. Quotes mean nothing here, so a field cannot
// contain the divider.
std::vector<std::string_view> SplitConsentText(std::string_view text, char divider) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(divider, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

}  // namespace

// Column 0 holds the key, so the texts start at 1. The match is case-sensitive: "fr" gets column
// 2, not 3.
int LocalizationController::GetLocIndex(std::string_view countryCode) {
    if (countryCode == "FR") return 3;
    if (countryCode == "DE") return 4;
    if (countryCode == "PL") return 1;
    return 2;
}

void LocalizationController::Initialize(std::string_view countryCode) {
    const std::filesystem::path path = engine::Folders::DataPath() / adsLocAsset;
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    if (file) {
        text << file.rdbuf();
    } else {
        engine::Debug::LogWarning(fmt::format("ADS - cannot read the consent texts {0}", path.string()));
    }
    InitializeFromText(text.str(), countryCode);
}

// Replaces the whole table, so an empty text leaves it empty. For "ok;Tak;Yes", country PL stores
// "Tak" from column 1, while FR needs column 3 and skips the line, as it has only columns 0 to 2.
void LocalizationController::InitializeFromText(std::string_view text, std::string_view countryCode) {
    std::vector<std::string_view> lines = SplitConsentText(text, linesDivider);
    while (!lines.empty() && TrimConsentField(lines.back()).empty()) lines.pop_back();
    if (lines.empty()) engine::Debug::Log("ADS - Brak danych w pliku do wczytania!");
    LocalizedValues.clear();
    const std::size_t column = static_cast<std::size_t>(GetLocIndex(countryCode));
    // Starts at 1 to pass over the header; the warnings print i + 1, the line number an editor
    // shows.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (TrimConsentField(lines[i]).empty()) continue;
        const std::vector<std::string_view> fields = SplitConsentText(lines[i], fieldsDivider);
        const std::string key(TrimConsentField(fields[0]));
        if (fields.size() <= column) {
            engine::Debug::LogWarning(
                fmt::format("ADS - line {0} ({1}) has no column {2}; skipped", i + 1, key, column));
            continue;
        }
        if (LocalizedValues.contains(key)) {
            engine::Debug::LogWarning(fmt::format("ADS - line {0} repeats the key {1}; skipped", i + 1, key));
            continue;
        }
        LocalizedValues.emplace(key, std::string(TrimConsentField(fields[column])));
    }
}

// An unknown key comes back trimmed as its own text, so a gap in the table shows up as the key.
std::string LocalizationController::GetText(std::string_view key) const {
    const std::string_view trimmed = TrimConsentField(key);
    if (LocalizedValues.empty()) return std::string(trimmed);
    const auto found = LocalizedValues.find(trimmed);
    std::string text = found != LocalizedValues.end() ? found->second : std::string(trimmed);
    // An empty tag would be found at every position, and the loop below would not end.
    if (privacyPolicyTag.empty()) return text;
    // The search goes on after the inserted address, so an address that contains the tag itself is
    // not expanded again.
    for (std::size_t at = text.find(privacyPolicyTag); at != std::string::npos;
         at = text.find(privacyPolicyTag, at + privacyPolicyUrl.size()))
        text.replace(at, privacyPolicyTag.size(), privacyPolicyUrl);
    return text;
}
