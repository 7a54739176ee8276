#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/Language.h"
#include "engine/files/SettingsReader.h"

// The list of the game's text files by kind, from the settings asset
// "Settings/FilesContainerSetup", and the reading of their lines. A text file is UTF-8 split
// into lines at line feeds; the first HeaderLinesCount lines are skipped; every other line is
// "KEY;PL;EN;DE;FR" (no quoting: a text never holds ";", a comma may be written "\u002C").
class FilesContainerSetup {
public:
    static constexpr std::string_view kAssetName = "FilesContainerSetup";
    static constexpr char FIELD_SEPARATOR = ';';
    static constexpr char LINE_SEPARATOR = '\n';

    enum class FileType : std::int32_t {
        TEXTS = 0,
        DESCRIPTIONS = 1,
        SINGLES = 2,
        NOTES = 3,
    };

    struct FileElement {
        FileType filesType = FileType::TEXTS;
        // Relative to ContentRoot (the shipped data folder), e.g. "Texts/Game.txt"; a path that
        // leaves it (absolute, "..", a link to outside) is refused with a warning when read.
        std::string file;

        FileType FilesType() const { return filesType; }
        const std::string& File() const { return file; }
    };

    using TextRecord = std::pair<std::string, std::string>;

    int headerLinesCount = 1;
    int localizedKeyIndex = 0;
    std::vector<FileElement> filesCollection;
    // Where the listed files are found; the shipped data folder for the kept setup.
    std::filesystem::path contentRoot;

    int HeaderLinesCount() const { return headerLinesCount; }
    int LocalizedKeyIndex() const { return localizedKeyIndex; }
    const std::vector<FileElement>& FilesCollection() const { return filesCollection; }

    // The kept setup, or none when the asset is missing or damaged (logged once by the assets).
    static const FilesContainerSetup* Instance();
    // Forgets the kept setup; the next Instance() reads the asset from disk again. For tests.
    static void ResetInstance();

    // Reads what it knows with defaults; bad fields and entries are reported and skipped.
    static FilesContainerSetup Read(engine::SettingsReader& reader);

    std::vector<const FileElement*> GetFilesOfType(FileType fileType) const;
    // The (key, text) records of every file of the kind, in list and line order. A listed file
    // that cannot be read is reported once and left out; a line with too few fields is
    // reported once and skipped; blank lines are skipped.
    std::vector<TextRecord> GetTextFilesContentForLanguageAndType(Language language, FileType fileType) const;
    // The NOTES records by id (the key read as a number, 0 when it is none).
    std::map<int, std::string> GetNotesForLanguage(Language language) const;
    // The key field of every record line of every file of the kind.
    std::vector<std::string> GetAllKeysByType(FileType fileType) const;

    // "" for a line of no or one field; a field beyond the last gives the Polish column (1).
    static std::string GetSafeTextLineFieldAt(const std::vector<std::string_view>& fields, int index);
    static std::vector<std::string_view> SplitFields(std::string_view line);
    static std::string_view FileTypeName(FileType fileType);
    static std::optional<FileType> FileTypeFromName(std::string_view name);
    // The file `file` names under `root`, links followed, or none when it lies outside `root`
    // (an absolute path, a ".." component, a link that leads out).
    static std::optional<std::filesystem::path> PathInsideContent(const std::filesystem::path& root,
                                                                  const std::string& file);

private:
    // Calls visit(fields) for every good record line of every file of the kind.
    template <class F>
    void ForEachRecord(FileType fileType, F&& visit) const;
    std::optional<std::string> ReadFile(const FileElement& element) const;
    // Reports a problem only the first time it is seen (files are read again on every change
    // of language).
    void ReportOnce(const std::string& source, const std::string& text) const;

    mutable std::set<std::string> reported_;
};
