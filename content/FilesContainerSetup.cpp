/*
 * Loads the list of text files from a settings asset and turns those files into records of key and
 * text on request. Instance() fills one setup per process through Read, and a query then runs
 * ForEachRecord, which goes from the list through ReadFile and PathInsideContent to SplitFields.
 * The texts themselves are not kept here, so a query reads its files again; what lasts between
 * queries is the set of problems already reported.
 */
#include "content/FilesContainerSetup.h"

#include <algorithm>

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "engine/core/Debug.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/Folders.h"
#include "engine/files/SettingsAssets.h"

namespace {

// `loaded` is kept apart from `setup` so that a failed load is remembered too: Instance() then
// returns null without trying again until ResetInstance().
struct KeptFilesSetup {
    std::optional<FilesContainerSetup> setup;
    bool loaded = false;
    bool reloadAsset = false;
};

KeptFilesSetup& KeptFiles() {
    static KeptFilesSetup kept;
    return kept;
}

// Equals 4. ForEachRecord requires a line to reach this column, so a language with a higher number
// must be named here as well.
constexpr int kHighestLanguageColumn = static_cast<int>(Language::FR);

// An empty line counts as blank, and so does a lone "\r" left by a file with CRLF line ends.
bool IsBlankLine(std::string_view line) { return line.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

}  // namespace

const FilesContainerSetup* FilesContainerSetup::Instance() {
    KeptFilesSetup& kept = KeptFiles();
    if (!kept.loaded) {
        engine::SettingsAssets& assets = engine::SettingsAssets::Default();
        // Set only by ResetInstance(); a first load takes the asset as the store hands it out.
        if (kept.reloadAsset) assets.Reload(kAssetName);
        kept.reloadAsset = false;
        kept.loaded = true;
        if (std::optional<engine::SettingsReader> reader = assets.Reader(kAssetName)) {
            kept.setup = Read(*reader);
            // Read leaves contentRoot empty, so it has to be set here before a file is looked up.
            kept.setup->contentRoot = engine::Folders::DataPath();
        }
    }
    // Points into the kept setup, so ResetInstance() leaves earlier pointers dangling.
    return kept.setup ? &*kept.setup : nullptr;
}

void FilesContainerSetup::ResetInstance() {
    KeptFilesSetup& kept = KeptFiles();
    kept.setup.reset();
    kept.loaded = false;
    kept.reloadAsset = true;
}

FilesContainerSetup FilesContainerSetup::Read(engine::SettingsReader& reader) {
    FilesContainerSetup setup;
    setup.headerLinesCount = reader.Get<int>("headerLinesCount", 1, 0, 1000);
    setup.localizedKeyIndex = reader.Get<int>("localizedKeyIndex", 0, 0, 64);
    // Taken raw so that the entries can be checked one by one: a bad entry costs only itself, not
    // the whole list.
    if (const nlohmann::json* list = reader.Raw("filesCollection")) {
        if (!list->is_array()) {
            engine::SettingsReader::Warn(
                reader.Source(),
                fmt::format("field \"filesCollection\" should be a list, found {}", list->type_name()));
        } else {
            for (std::size_t i = 0; i < list->size(); ++i) {
                const nlohmann::json& element = (*list)[i];
                std::string source = fmt::format("{} filesCollection[{}]", reader.Source(), i);
                if (!element.is_object()) {
                    engine::SettingsReader::Warn(source,
                                                 fmt::format("should be an object, found {}", element.type_name()));
                    continue;
                }
                engine::SettingsReader entry(element, source);
                FileElement file;
                // An entry without "filesType" counts as TEXTS, while an unknown name gets the
                // entry skipped below.
                const std::string typeName = entry.Get<std::string>("filesType", "TEXTS");
                std::optional<FileType> type = FileTypeFromName(typeName);
                file.file = entry.Get<std::string>("file", "");
                // Comes before the checks that skip the entry, so a rejected entry has its unknown
                // fields reported too.
                entry.ReportUnknownFields();
                if (!type) {
                    engine::SettingsReader::Warn(source,
                                                 fmt::format("unknown \"filesType\" \"{}\"; skipped", typeName));
                    continue;
                }
                if (file.file.empty()) {
                    engine::SettingsReader::Warn(source, "has no \"file\"; skipped");
                    continue;
                }
                file.filesType = *type;
                setup.filesCollection.push_back(std::move(file));
            }
        }
    }
    reader.ReportUnknownFields();
    return setup;
}

// The pointers lead into filesCollection and hold only while that list is not changed.
std::vector<const FilesContainerSetup::FileElement*> FilesContainerSetup::GetFilesOfType(FileType fileType) const {
    std::vector<const FileElement*> files;
    for (const FileElement& element : filesCollection) {
        if (element.filesType == fileType) files.push_back(&element);
    }
    return files;
}

// Gives at least one field, and empty fields are kept so that columns do not shift: "K;A;;C" gives
// "K", "A", "" and "C", and "K;" gives "K" and "". The fields are views into `line`.
std::vector<std::string_view> FilesContainerSetup::SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(FIELD_SEPARATOR, start);
        if (end == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
}

std::string FilesContainerSetup::GetSafeTextLineFieldAt(const std::vector<std::string_view>& fields, int index) {
    if (fields.size() <= 1 || index < 0) return {};
    // The size check above guarantees that fields[1] exists. With three fields, index 4 gives
    // fields[1], while index 2 gives the last field.
    if (static_cast<std::size_t>(index) >= fields.size()) return std::string(fields[1]);
    return std::string(fields[static_cast<std::size_t>(index)]);
}

std::string_view FilesContainerSetup::FileTypeName(FileType fileType) {
    switch (fileType) {
        case FileType::TEXTS: return "TEXTS";
        case FileType::DESCRIPTIONS: return "DESCRIPTIONS";
        case FileType::SINGLES: return "SINGLES";
        case FileType::NOTES: return "NOTES";
    }
    return {};
}

// Compares with the names FileTypeName gives, so the two directions cannot disagree; a new type
// must also be added to this loop's list. The match is exact and case-sensitive.
std::optional<FilesContainerSetup::FileType> FilesContainerSetup::FileTypeFromName(std::string_view name) {
    for (FileType type : {FileType::TEXTS, FileType::DESCRIPTIONS, FileType::SINGLES, FileType::NOTES}) {
        if (FileTypeName(type) == name) return type;
    }
    return std::nullopt;
}

void FilesContainerSetup::ReportOnce(const std::string& source, const std::string& text) const {
    // Source and text together form the key: the same line with the same complaint is logged once,
    // but a changed field count on that line is logged anew.
    if (!reported_.insert(source + '\n' + text).second) return;
    engine::SettingsReader::Warn(source, text);
}

// Checks twice: first the path as written, then the real locations once links are resolved. Any
// file system error counts as outside.
std::optional<std::filesystem::path> FilesContainerSetup::PathInsideContent(const std::filesystem::path& root,
                                                                            const std::string& file) {
    namespace fs = std::filesystem;
    const fs::path relative(file);
    // An absolute path has to be refused before the join below, because `root / relative` would
    // then drop the root.
    if (relative.empty() || relative.has_root_name() || relative.has_root_directory()) return std::nullopt;
    // Refuses ".." even where the path would end up inside again, as in "Texts/../Notes.txt".
    for (const fs::path& part : relative) {
        if (part == "..") return std::nullopt;
    }
    // The folders and the file as they really are, links followed, so a link out is caught too.
    std::error_code error;
    // weakly_canonical accepts a path whose last parts do not exist, so a missing file is not
    // refused here but fails later, when ReadFile reads it.
    fs::path realRoot = fs::weakly_canonical(root.empty() ? fs::path(".") : root, error);
    if (error) return std::nullopt;
    // A trailing separator leaves an empty last component, which would match no component of the
    // file's path.
    if (!realRoot.has_filename() && realRoot.has_parent_path()) realRoot = realRoot.parent_path();
    const fs::path realFile = fs::weakly_canonical(root / relative, error);
    if (error) return std::nullopt;
    // Compares whole components, not characters, so "/data2/a.txt" does not count as inside
    // "/data". The whole root must match and something must follow it, so the root itself is
    // refused.
    const auto [rootEnd, fileAt] = std::mismatch(realRoot.begin(), realRoot.end(), realFile.begin(), realFile.end());
    if (rootEnd != realRoot.end() || fileAt == realFile.end()) return std::nullopt;
    return realFile;
}

std::optional<std::string> FilesContainerSetup::ReadFile(const FileElement& element) const {
    const std::optional<std::filesystem::path> path = PathInsideContent(contentRoot, element.file);
    if (!path) {
        ReportOnce(element.file, fmt::format("the listed text file is not inside the data folder {}; it is not read",
                                             contentRoot.string()));
        return std::nullopt;
    }
    // Opens the resolved path that was checked, not the name from the list.
    std::optional<std::string> text = engine::AtomicFile::Read(*path);
    if (!text) ReportOnce(element.file, "the listed text file cannot be read; its texts are left out");
    return text;
}

// The fields passed to `visit` are views into this file's text, which is gone once the next file
// is read, so a visitor must copy what it keeps.
template <class F>
void FilesContainerSetup::ForEachRecord(FileType fileType, F&& visit) const {
    // With the key in column 0 this is max(0, 4) + 1 = 5 fields; with the key in column 6 it is 7.
    // The demand is the same for every language, so a line lacking only its French field is
    // skipped in Polish too.
    const int neededFields = std::max(localizedKeyIndex, kHighestLanguageColumn) + 1;
    for (const FileElement* element : GetFilesOfType(fileType)) {
        const std::optional<std::string> text = ReadFile(*element);
        if (!text) continue;
        const std::string_view content = *text;
        std::size_t start = 0;
        int lineNo = 0;
        // "<=" lets the last line through when no line feed ends it. For "ab\ncd" (size 5) start
        // goes 0, 3, 6 and the loop stops; a text ending in a line feed gives one more, empty
        // line, which is skipped as blank.
        while (start <= content.size()) {
            std::size_t end = content.find(LINE_SEPARATOR, start);
            if (end == std::string_view::npos) end = content.size();
            const std::string_view line = content.substr(start, end - start);
            start = end + 1;
            // Counted before any skip, so a report names the line's real number, starting at 1.
            // Blank lines among the header lines count as header.
            ++lineNo;
            if (lineNo <= headerLinesCount || IsBlankLine(line)) continue;
            const std::vector<std::string_view> fields = SplitFields(line);
            if (static_cast<int>(fields.size()) < neededFields) {
                ReportOnce(fmt::format("{}:{}", element->file, lineNo),
                           fmt::format("has {} fields, a text line needs {}; skipped", fields.size(), neededFields));
                continue;
            }
            visit(fields);
        }
    }
}

std::vector<FilesContainerSetup::TextRecord> FilesContainerSetup::GetTextFilesContentForLanguageAndType(
    Language language, FileType fileType) const {
    std::vector<TextRecord> records;
    const int column = static_cast<int>(language);
    ForEachRecord(fileType, [&](const std::vector<std::string_view>& fields) {
        // Copies both fields into strings, since the views do not outlive the visit.
        records.emplace_back(GetSafeTextLineFieldAt(fields, localizedKeyIndex), GetSafeTextLineFieldAt(fields, column));
    });
    engine::Debug::Log(fmt::format("{0} wczytane w ilosci plikow {1}, zebrano {2} rekordow.", FileTypeName(fileType),
                                   filesCollection.size(), records.size()));
    return records;
}

std::map<int, std::string> FilesContainerSetup::GetNotesForLanguage(Language language) const {
    std::map<int, std::string> notes;
    const int column = static_cast<int>(language);
    ForEachRecord(FileType::NOTES, [&](const std::vector<std::string_view>& fields) {
        const int id = CommonExtensions::ParseToInt(GetSafeTextLineFieldAt(fields, localizedKeyIndex));
        // A repeated id overwrites the earlier note, so the last one wins, and all keys that are
        // no number share the entry 0.
        notes[id] = GetSafeTextLineFieldAt(fields, column);
    });
    return notes;
}

// Repeated keys are kept, one for each record line.
std::vector<std::string> FilesContainerSetup::GetAllKeysByType(FileType fileType) const {
    std::vector<std::string> keys;
    ForEachRecord(fileType, [&](const std::vector<std::string_view>& fields) {
        keys.push_back(GetSafeTextLineFieldAt(fields, localizedKeyIndex));
    });
    return keys;
}
