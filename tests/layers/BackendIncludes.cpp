/*
 * Scans the drawing sources in engine/sdl as plain text and lists their includes of widget
 * headers. Files are chosen by name and sorted, then read line by line; each quoted include is
 * tested both as written and as resolved from the file's own folder. Nothing is preprocessed, so
 * an include inside an inactive #if block is reported too.
 */
#include "tests/layers/BackendIncludes.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

namespace backendincludes {

namespace fs = std::filesystem;

namespace {

// These are prefixes, so a file such as SdlRendererText.cpp is covered without being listed.
constexpr std::array<std::string_view, 3> kDrawingBackendPrefixes = {"SdlRenderer", "SdlPainter", "SdlDrawBatch"};

bool IsDrawingBackendFile(const fs::path& path) {
    const std::string extension = path.extension().string();
    if (extension != ".h" && extension != ".cpp") return false;
    const std::string name = path.filename().string();
    return std::any_of(kDrawingBackendPrefixes.begin(), kDrawingBackendPrefixes.end(),
                       [&name](std::string_view prefix) { return name.starts_with(prefix); });
}

// The quoted name of an `#include "..."` line, empty for any other line.
std::string BackendQuotedInclude(std::string_view line) {
    const auto skipBlanks = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    };
    // Blanks may stand before the #, after it and before the quote, as the preprocessor allows. An
    // include in angle brackets ends at the quote test and gives an empty result.
    skipBlanks();
    if (!line.starts_with('#')) return {};
    line.remove_prefix(1);
    skipBlanks();
    if (!line.starts_with("include")) return {};
    line.remove_prefix(std::string_view("include").size());
    skipBlanks();
    if (!line.starts_with('"')) return {};
    line.remove_prefix(1);
    const std::size_t end = line.find('"');
    if (end == std::string_view::npos) return {};
    return std::string(line.substr(0, end));
}

}  // namespace

std::vector<std::string> FindWidgetIncludesOfDrawingBackend(const fs::path& root) {
    std::vector<fs::path> files;
    std::error_code error;
    // With the error code a folder that cannot be opened gives an empty range instead of an
    // exception, and the result is then empty. Subfolders are not entered.
    for (const auto& entry : fs::directory_iterator(root / "engine" / "sdl", error)) {
        if (entry.is_regular_file() && IsDrawingBackendFile(entry.path())) files.push_back(entry.path());
    }
    // Directory iteration has no defined order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<std::string> found;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            ++line;
            const std::string included = BackendQuotedInclude(text);
            // Beside the file ("../widgets/Image.h") or from the checkout.
            const std::string resolved =
                included.empty()
                    ? std::string()
                    : fs::relative((file.parent_path() / included).lexically_normal(), root, error).generic_string();
            // Both forms are needed. "../widgets/Image.h" matches only once resolved to
            // engine/widgets/Image.h, while "engine/widgets/Image.h" resolves to
            // engine/sdl/engine/widgets/Image.h and matches only as written.
            const bool widget = included.starts_with("engine/widgets/") || resolved.starts_with("engine/widgets/");
            if (!widget) continue;
            found.push_back("engine/sdl/" + file.filename().string() + ":" + std::to_string(line) + ": " +
                            (included.starts_with("engine/widgets/") ? included : resolved));
        }
    }
    return found;
}

}  // namespace backendincludes
