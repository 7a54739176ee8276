#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/CommonExtensions.h"
#include "common/ManagerSingletonBase.h"
#include "content/FilesContainerSetup.h"
#include "content/Language.h"
#include "engine/core/Event.h"

namespace engine {
class Prefs;
class Random;
}  // namespace engine

// The texts of the current language, read from the text files the files setup lists. Lookups
// of a key without a text give the key itself, so a missing translation stays visible. The
// choice of language is kept in the preference store; on the very first start the system's
// language is taken when the game has it, else English. While it lives, CommonExtensions'
// Localize asks this manager.
class LanguageManager : public ManagerSingletonBase<LanguageManager>, public ITextLookup {
public:
    static constexpr std::string_view kTypeName = "LanguageManager";
    static constexpr std::string_view LANGUAGE_KEY = "LANGUAGE_SAVE";

    using TextRecord = FilesContainerSetup::TextRecord;

    // Before activation: the language used when none is saved and the system's is not
    // consulted; the current language after.
    Language language = Language::PL;
    // On a start without a saved choice, take the system's language instead of `language`.
    bool useSystemLanguage = true;
    // Where the choice is kept and what the random picks use; the game's own when none.
    engine::Prefs* prefs = nullptr;
    engine::Random* random = nullptr;
    // The list of text files; the shipped one when none.
    const FilesContainerSetup* filesSetup = nullptr;

    engine::Event<> OnLanguageChange;

    Language CurrentLanguage() const { return language; }
    int LocalizedKeyIndex() const { return localizedKeyIndex_; }
    const std::vector<TextRecord>& TextCollection() const { return textCollection_; }
    const std::vector<TextRecord>& DescriptionCollection() const { return descriptionCollection_; }
    const std::map<int, std::string>& NotesCollection() const { return notesCollection_; }

    void SetLanguage(Language newLanguage);
    std::string GetTextByKey(const std::string& key) override;
    std::string GetDescriptionByKey(const std::string& key) const;
    std::string GetNoteById(int id) const;
    // Keys of the text table holding `tag`, in table order.
    std::vector<std::string> GetAllKeyWithTag(std::string_view tag) const;
    std::optional<std::string> GetRandomKeyWithTag(std::string_view tag) const;
    std::optional<std::string> GetRandomKeyWithPrefixWithoutSuffix(std::string_view prefix,
                                                                   std::string_view suffix) const;
    void RefreshTextCollection();
    void SaveLanguage();
    std::optional<Language> TryGetSavedLanguage() const;

    // Trims a stored text and turns "\n" into a line break and "\u002C" into a comma.
    static std::string FixNewlineUnicode(std::string_view text);
    static std::string FixCommaUnicode(std::string_view text);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Prefs& Store() const;
    const FilesContainerSetup* Setup() const;
    std::optional<std::string> PickRandom(const std::vector<std::string>& candidates) const;

    int localizedKeyIndex_ = 0;
    std::vector<TextRecord> textCollection_;
    std::vector<TextRecord> descriptionCollection_;
    std::map<int, std::string> notesCollection_;
    // The first record of each key, so lookups do not scan the tables.
    std::unordered_map<std::string, std::size_t> textIndex_;
    std::unordered_map<std::string, std::size_t> descriptionIndex_;
};
