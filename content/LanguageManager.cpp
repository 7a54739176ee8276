/*
 * Holds the texts of the current language and answers lookups by key or note id.
 * RefreshTextCollection rebuilds the tables from the files setup and then their indexes, which
 * store positions in those tables, so the two must change together. The tables keep the texts as
 * written in the files; trimming and escapes are handled at each lookup. Awake chooses the
 * language, loads the tables and then registers this object as the text lookup, which OnDestroy
 * takes back.
 */
#include "content/LanguageManager.h"

#include <cstdint>

#include <fmt/format.h>

#include "engine/core/Color.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/files/Prefs.h"

namespace {

// Returns a view into `text`, so the argument must outlive the result; a text of blanks only gives
// an empty view.
std::string_view TrimText(std::string_view text) {
    const char* blanks = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Goes through once from left to right and does not search inserted text again. `from` must not be
// empty, or the search would never advance.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    std::size_t at = 0;
    while ((at = text.find(from, start)) != std::string_view::npos) {
        out.append(text.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

void LogRed(const std::string& text) { engine::Debug::Log(CommonExtensions::SetColor(text, engine::Color::Red())); }

// emplace leaves an existing entry alone, so the first record of a repeated key wins.
std::unordered_map<std::string, std::size_t> FirstOfEachKey(const std::vector<FilesContainerSetup::TextRecord>& table) {
    std::unordered_map<std::string, std::size_t> index;
    index.reserve(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) index.emplace(table[i].first, i);
    return index;
}

// Two characters, a backslash and an "n", as they stand in the text files, not a line break.
constexpr std::string_view kNewline = "\\n";
constexpr std::string_view kComma = "\\u002C";

}  // namespace

void LanguageManager::Awake() {
    ManagerSingletonBase::Awake();
    // A saved name that is no known language gives none here, just like no saved choice, and the
    // start goes on to the system's language.
    if (std::optional<Language> saved = TryGetSavedLanguage()) {
        language = *saved;
    } else if (useSystemLanguage) {
        language = SystemLanguage();
    }
    RefreshTextCollection();
    if (const FilesContainerSetup* setup = Setup()) localizedKeyIndex_ = setup->LocalizedKeyIndex();
    // Registered only after the load, so the first lookups through CommonExtensions already find
    // the texts.
    CommonExtensions::SetTextLookup(this);
}

void LanguageManager::OnDestroy() {
    // Withdraws only its own registration; a lookup that has been set since then stays in place.
    if (CommonExtensions::TextLookup() == this) CommonExtensions::SetTextLookup(nullptr);
    ManagerSingletonBase::OnDestroy();
}

engine::Prefs& LanguageManager::Store() const { return prefs != nullptr ? *prefs : engine::Prefs::Default(); }

const FilesContainerSetup* LanguageManager::Setup() const {
    return filesSetup != nullptr ? filesSetup : FilesContainerSetup::Instance();
}

// Listeners are told last, so they already read the new texts and find the choice saved.
void LanguageManager::SetLanguage(Language newLanguage) {
    language = newLanguage;
    RefreshTextCollection();
    SaveLanguage();
    OnLanguageChange.Raise();
}

void LanguageManager::RefreshTextCollection() {
    const FilesContainerSetup* setup = Setup();
    if (setup == nullptr) {
        engine::Debug::LogError(CommonExtensions::SetColor(
            fmt::format("Blad odswiezenia kolekcji plikow dla jezyka {0}", LanguageName(language)),
            engine::Color::Red()));
        // The old tables stay in use, although `language` may already have changed.
        return;
    }
    using FileType = FilesContainerSetup::FileType;
    textCollection_ = setup->GetTextFilesContentForLanguageAndType(language, FileType::TEXTS);
    std::vector<TextRecord> singles = setup->GetTextFilesContentForLanguageAndType(language, FileType::SINGLES);
    // SINGLES share the table with TEXTS and come after them, so a key present in both gives its
    // TEXTS record.
    textCollection_.insert(textCollection_.end(), std::make_move_iterator(singles.begin()),
                           std::make_move_iterator(singles.end()));
    descriptionCollection_ = setup->GetTextFilesContentForLanguageAndType(language, FileType::DESCRIPTIONS);
    notesCollection_ = setup->GetNotesForLanguage(language);
    textIndex_ = FirstOfEachKey(textCollection_);
    descriptionIndex_ = FirstOfEachKey(descriptionCollection_);
}

std::string LanguageManager::FixNewlineUnicode(std::string_view text) {
    return ReplaceAll(ReplaceAll(TrimText(text), kNewline, "\n"), kComma, ",");
}

// Gives the same result as FixNewlineUnicode: neither inserted character is part of the other
// escape, so the order of the replacements does not matter.
std::string LanguageManager::FixCommaUnicode(std::string_view text) {
    return ReplaceAll(ReplaceAll(TrimText(text), kComma, ","), kNewline, "\n");
}

std::string LanguageManager::GetTextByKey(const std::string& key) {
    const std::string_view trimmed = TrimText(key);
    if (trimmed.empty()) return {};
    auto found = textIndex_.find(std::string(trimmed));
    if (found != textIndex_.end()) return FixNewlineUnicode(textCollection_[found->second].second);
    LogRed(fmt::format("Brak zdefionowanej wartosci textu dla klucza: [{0}]!", key));
    // The key comes back as it was passed in, untrimmed.
    return key;
}

std::string LanguageManager::GetDescriptionByKey(const std::string& key) const {
    const std::string_view trimmed = TrimText(key);
    if (trimmed.empty()) return {};
    auto found = descriptionIndex_.find(std::string(trimmed));
    if (found != descriptionIndex_.end()) return FixCommaUnicode(descriptionCollection_[found->second].second);
    LogRed(fmt::format("Brak zdefionowanej wartosci opisu dla klucza: [{0}]!", key));
    return key;
}

std::string LanguageManager::GetNoteById(int id) const {
    // -1 stands for no note and gives an empty text without a log entry; another id that is not
    // found is logged.
    if (id == -1) return {};
    auto found = notesCollection_.find(id);
    if (found != notesCollection_.end()) return FixNewlineUnicode(found->second);
    LogRed(fmt::format("Brak zdefionowanej wartosci textu dla klucza o id: [{0}]!", id));
    return {};
}

// The tag may stand anywhere in the key. A repeated key is listed once per record, which makes a
// random pick of it likelier.
std::vector<std::string> LanguageManager::GetAllKeyWithTag(std::string_view tag) const {
    std::vector<std::string> keys;
    for (const TextRecord& record : textCollection_) {
        if (record.first.find(tag) != std::string::npos) keys.push_back(record.first);
    }
    return keys;
}

std::optional<std::string> LanguageManager::PickRandom(const std::vector<std::string>& candidates) const {
    if (candidates.empty()) return std::nullopt;
    engine::Random& source = random != nullptr ? *random : engine::Random::Default();
    // A 32-bit draw made non-negative, as the picks have always been made.
    const auto draw = static_cast<std::int64_t>(static_cast<std::int32_t>(source.NextUInt()));
    // Widened to 64 bits first, because the lowest 32-bit value has no positive counterpart in 32
    // bits. A draw of -3 becomes 3, and with two candidates 3 % 2 = 1 picks the second.
    const std::int64_t nonNegative = draw < 0 ? -draw : draw;
    return candidates[static_cast<std::size_t>(nonNegative % static_cast<std::int64_t>(candidates.size()))];
}

std::optional<std::string> LanguageManager::GetRandomKeyWithTag(std::string_view tag) const {
    return PickRandom(GetAllKeyWithTag(tag));
}

std::optional<std::string> LanguageManager::GetRandomKeyWithPrefixWithoutSuffix(std::string_view prefix,
                                                                                std::string_view suffix) const {
    std::vector<std::string> keys;
    for (const TextRecord& record : textCollection_) {
        // Both tests look anywhere in the key, not just at its start or end. An empty `suffix` is
        // found in every key and so leaves nothing to pick from.
        if (record.first.find(prefix) != std::string::npos && record.first.find(suffix) == std::string::npos) {
            keys.push_back(record.first);
        }
    }
    return PickRandom(keys);
}

void LanguageManager::SaveLanguage() {
    engine::Prefs& store = Store();
    // Stored by name, not by number, in the form TryGetSavedLanguage reads back with
    // LanguageFromName.
    store.SetString(LANGUAGE_KEY, LanguageName(language));
    store.Save();
}

std::optional<Language> LanguageManager::TryGetSavedLanguage() const {
    const engine::Prefs& store = Store();
    if (!store.HasKey(LANGUAGE_KEY)) return std::nullopt;
    return LanguageFromName(store.GetString(LANGUAGE_KEY));
}
