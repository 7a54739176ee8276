/*
 * Turns the JSON texts of the theme and the layouts into objects and keeps them until Clear. A
 * request goes through a cache look-up, then ReadText, then a static read function that parses the
 * text and gathers its problems, and falls back to the built-in copy when that fails. Layouts are
 * read against the current theme, so the theme is loaded first and Clear drops both together.
 * References returned by Theme and Layout end with Clear, while the bind lists, the built-in theme
 * and the names already reported outlive it.
 */
#include "content/UILayoutFiles.h"

#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "content/BuiltInUIFiles.h"
#include "engine/core/Debug.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/Folders.h"
#include "engine/files/JsonText.h"

namespace {

constexpr std::string_view kUIThemeName = "Theme";
constexpr std::string_view kUIBuiltInNote = "; using the built-in copy";

// Leaves problem untouched on success; on malformed text it returns none and fills problem with
// the source and the parser's reason.
std::optional<nlohmann::json> ParseUIDocument(std::string_view text, const std::string& source, std::string& problem) {
    std::string why;
    std::optional<nlohmann::json> document = engine::ParseJsonText(text, &why);
    if (!document) problem = engine::JsonFieldReader::FormatMessage(source, "", "malformed JSON: " + why);
    return document;
}

// The first problem in one line, with its node, and how many more there are.
std::string UIProblemLine(const engine::JsonFieldReader& reader, const nlohmann::json& document) {
    // The reader must hold at least one problem, since front() on an empty list is undefined; both
    // callers check Failed() first. With three problems the line describes the first and ends in
    // "(and 2 more)".
    const std::vector<engine::JsonFieldProblem>& problems = reader.Problems();
    const engine::JsonFieldProblem& first = problems.front();
    const std::string node = UILayoutNodePathOf(document, first.path);
    std::string what = node.empty() ? first.what : fmt::format("(node \"{}\") {}", node, first.what);
    std::string line = engine::JsonFieldReader::FormatMessage(reader.Source(), first.path, what);
    if (problems.size() > 1) line += fmt::format(" (and {} more)", problems.size() - 1);
    return line;
}

}  // namespace

UILayoutFiles::UILayoutFiles() = default;

UILayoutFiles::UILayoutFiles(std::filesystem::path folder, Log log)
    : folder_(std::move(folder)), log_(std::move(log)) {}

std::filesystem::path UILayoutFiles::Folder() const {
    // The default folder is worked out on each call, so a change of the data path takes effect at
    // the next read.
    return folder_.empty() ? engine::Folders::DataPath() / "UI" : folder_;
}

std::filesystem::path UILayoutFiles::FileOf(std::string_view name) const {
    return Folder() / (std::string(name) + ".json");
}

void UILayoutFiles::Clear() {
    // binds_ stays, so Layout(name) can still reread a layout that was asked for before. The
    // raised counter tells screens to lay out their own parts again.
    theme_.reset();
    layouts_.clear();
    ++readsAgain_;
}

void UILayoutFiles::Report(const std::string& message) const {
    if (log_) {
        log_(message);
    } else {
        engine::Debug::LogWarning(message);
    }
}

std::optional<std::string> UILayoutFiles::ReadText(std::string_view name, std::string& problem) const {
    const std::filesystem::path file = FileOf(name);
    std::string reason;
    std::optional<std::string> text = engine::AtomicFile::Read(file, &reason);
    if (!text) {
        // The error code overload keeps a failing check from throwing; the check only chooses
        // between the two wordings.
        std::error_code error;
        const bool missing = !std::filesystem::exists(file, error);
        problem = engine::JsonFieldReader::FormatMessage(
            file.string(), "", missing ? std::string("is missing") : fmt::format("cannot be read ({})", reason));
    }
    return text;
}

// Writes to out only on success, so a caller's theme is never left half read.
bool UILayoutFiles::ReadTheme(std::string_view text, const std::string& source, UITheme& out, std::string& problem) {
    std::optional<nlohmann::json> document = ParseUIDocument(text, source, problem);
    if (!document) return false;
    engine::JsonFieldReader reader(*document, source, engine::JsonFailurePolicy::CollectEveryProblem);
    UITheme theme = UITheme::Read(reader);
    if (reader.Failed()) {
        problem = UIProblemLine(reader, *document);
        return false;
    }
    out = std::move(theme);
    return true;
}

bool UILayoutFiles::ReadLayout(std::string_view text, const std::string& source, const UITheme& theme,
                               std::span<const UILayoutBind> binds, UILayout& out, std::string& problem) {
    std::optional<nlohmann::json> document = ParseUIDocument(text, source, problem);
    if (!document) return false;
    engine::JsonFieldReader reader(*document, source, engine::JsonFailurePolicy::CollectEveryProblem);
    UILayout layout = UILayout::Read(reader, theme);
    // Binds are checked only on a layout that read without problems, so a damaged field is not
    // reported again as absent parts. CheckBinds records into the same reader, which is why
    // Failed() is asked a second time.
    if (!reader.Failed()) layout.CheckBinds(binds, reader);
    if (reader.Failed()) {
        problem = UIProblemLine(reader, *document);
        return false;
    }
    out = std::move(layout);
    return true;
}

const UITheme& UILayoutFiles::Theme() {
    if (theme_) return *theme_;
    // The object is stored before anything is read, so a failed load is not repeated on every
    // call: if the built-in copy fails too, an empty theme stays until Clear.
    theme_ = std::make_unique<UITheme>();
    std::string problem;
    if (std::optional<std::string> text = ReadText(kUIThemeName, problem)) {
        if (ReadTheme(*text, FileOf(kUIThemeName).string(), *theme_, problem)) return *theme_;
    }
    Report(problem + std::string(kUIBuiltInNote));
    const std::optional<std::string_view> builtIn = BuiltInUIFile(kUIThemeName);
    if (!builtIn || !ReadTheme(*builtIn, "built-in Theme.json", *theme_, problem)) {
        Report(builtIn ? problem : std::string("the built-in Theme.json is missing"));
    }
    return *theme_;
}

// Loaded on first need and kept for good, because the built-in text does not depend on the folder.
// Its problems are not reported, and a failed read leaves it empty.
const UITheme& UILayoutFiles::BuiltInTheme() {
    if (!builtInTheme_) {
        builtInTheme_ = std::make_unique<UITheme>();
        std::string problem;
        const std::optional<std::string_view> text = BuiltInUIFile(kUIThemeName);
        if (text) ReadTheme(*text, "built-in Theme.json", *builtInTheme_, problem);
    }
    return *builtInTheme_;
}

engine::Color UILayoutFiles::ThemeColor(std::string_view name) {
    if (const engine::Color* color = Theme().FindColor(name)) return *color;
    if (const engine::Color* color = BuiltInTheme().FindColor(name)) return *color;
    // emplace tells whether the name is new, so a colour asked for every frame is reported once.
    // Clear does not reset this.
    if (missingColors_.emplace(name).second)
        Report(fmt::format("{}: the theme names no colour \"{}\"; using white", FileOf(kUIThemeName).string(), name));
    return engine::Color::White();
}

const UIThemeStyle* UILayoutFiles::ThemeStyle(std::string_view name) {
    if (const UIThemeStyle* style = Theme().FindStyle(name)) return style;
    if (const UIThemeStyle* style = BuiltInTheme().FindStyle(name)) return style;
    if (missingStyles_.emplace(name).second)
        Report(fmt::format("{}: the theme names no style \"{}\"", FileOf(kUIThemeName).string(), name));
    // Callers must handle null, as there is no default style to stand in.
    return nullptr;
}

float UILayoutFiles::ThemeSize(std::string_view name) {
    if (const float* size = Theme().FindSize(name)) return *size;
    if (const float* size = BuiltInTheme().FindSize(name)) return *size;
    if (missingColors_.emplace(name).second)
        Report(fmt::format("{}: the theme names no size \"{}\"; using 0", FileOf(kUIThemeName).string(), name));
    return 0.0f;
}

// Tries up to three reads: the file with the current theme, the built-in layout with the current
// theme, then the built-in layout with the built-in theme. If all fail, a default layout is kept
// under the name, so the caller still gets a valid reference and the reads are not repeated until
// Clear.
const UILayout& UILayoutFiles::Layout(std::string_view name, std::span<const UILayoutBind> binds) {
    if (const auto found = layouts_.find(name); found != layouts_.end()) return *found->second;
    // Only the binds of the first request are remembered, and a cached layout is not checked again
    // when later callers pass others.
    if (!binds_.contains(name))
        binds_.emplace(std::string(name), std::vector<UILayoutBind>(binds.begin(), binds.end()));
    auto layout = std::make_unique<UILayout>();
    const UITheme& theme = Theme();
    std::string problem;
    bool read = false;
    if (std::optional<std::string> text = ReadText(name, problem)) {
        read = ReadLayout(*text, FileOf(name).string(), theme, binds, *layout, problem);
    }
    // ReadLayout fills its target only on success, so the layout is still blank here for the next
    // attempt.
    if (!read) {
        Report(problem + std::string(kUIBuiltInNote));
        const std::string source = fmt::format("built-in {}.json", name);
        const std::optional<std::string_view> builtIn = BuiltInUIFile(name);
        if (!builtIn) {
            Report(source + " is missing");
        } else if (!ReadLayout(*builtIn, source, theme, binds, *layout, problem)) {
            // The theme on disk may lack what the shipped layout names: the shipped pair agrees.
            if (!ReadLayout(*builtIn, source, BuiltInTheme(), binds, *layout, problem)) Report(problem);
        }
    }
    // Set after the reads, because a successful read replaces the whole object, name included.
    layout->name = std::string(name);
    return *layouts_.emplace(std::string(name), std::move(layout)).first->second;
}

// Goes through the binds rather than the cache, so after Clear it reads the file again instead of
// returning none.
const UILayout* UILayoutFiles::Layout(std::string_view name) {
    const auto binds = binds_.find(name);
    if (binds == binds_.end()) return nullptr;
    return &Layout(name, binds->second);
}
