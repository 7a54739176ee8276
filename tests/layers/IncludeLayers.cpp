/*
 * Checks the include direction between the game's folders by reading their sources as text. A
 * table gives each top-level folder its layer; FindUpwardIncludes gathers the sources of those
 * folders, resolves each quoted include to a path from the checkout and compares the layers of
 * both ends. Describe turns a finding into one line of a report.
 */
#include "tests/layers/IncludeLayers.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <string_view>
#include <utility>

namespace layers {

namespace fs = std::filesystem;

namespace {

struct FolderLayer {
    std::string_view folder;
    Layer layer;
};

// Several folders may share a layer, and includes between them are then allowed in both
// directions. A folder without an entry is neither scanned nor counted as a target.
constexpr std::array kFolders = {
    FolderLayer{"engine", Layer::Engine},
    FolderLayer{"common", Layer::Common},
    FolderLayer{"simulation", Layer::Simulation},
    FolderLayer{"ai", Layer::AI},
    FolderLayer{"flow", Layer::Game},
    FolderLayer{"scenarios", Layer::Game},
    FolderLayer{"progression", Layer::Game},
    FolderLayer{"services", Layer::Game},
    FolderLayer{"content", Layer::Game},
    FolderLayer{"ui", Layer::UI},
    FolderLayer{"gameroot", Layer::Root},
    FolderLayer{"devtools", Layer::Game},
    FolderLayer{"tools", Layer::Tools},
};

// The quoted name of an `#include "..."` line; none for any other line.
std::optional<std::string> QuotedInclude(std::string_view line) {
    const auto skipBlanks = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    };
    skipBlanks();
    if (!line.starts_with('#')) return std::nullopt;
    line.remove_prefix(1);
    skipBlanks();
    if (!line.starts_with("include")) return std::nullopt;
    line.remove_prefix(std::string_view("include").size());
    skipBlanks();
    if (!line.starts_with('"')) return std::nullopt;
    line.remove_prefix(1);
    const std::size_t end = line.find('"');
    // An unclosed quote and an empty name are both treated as no include.
    if (end == std::string_view::npos || end == 0) return std::nullopt;
    return std::string(line.substr(0, end));
}

bool IsSource(const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".h" || extension == ".cpp";
}

}  // namespace

std::string_view LayerName(Layer layer) {
    // Without a default case, compilers that check enum switches can point out a layer added to
    // the enum but not named here.
    switch (layer) {
        case Layer::Engine: return "engine";
        case Layer::Common: return "common";
        case Layer::Simulation: return "simulation";
        case Layer::AI: return "ai";
        case Layer::Game: return "game";
        case Layer::UI: return "ui";
        case Layer::Root: return "root";
        case Layer::Tools: return "tools";
    }
    return "?";
}

std::optional<Layer> LayerOfPath(std::string_view path) {
    // Only the part before the first slash decides: "simulation/MapNode.h" gives Simulation, while
    // "MapNode.h" and "../ui/X.h" give none.
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view top = path.substr(0, slash);
    for (const FolderLayer& entry : kFolders) {
        if (entry.folder != top) continue;
        return entry.layer;
    }
    return std::nullopt;
}

const std::vector<std::string>& LayerFolders() {
    // Built on the first call and kept for the whole program, so the returned reference stays
    // valid.
    static const std::vector<std::string> folders = [] {
        std::vector<std::string> names;
        for (const FolderLayer& entry : kFolders) names.emplace_back(entry.folder);
        return names;
    }();
    return folders;
}

std::vector<UpwardInclude> FindUpwardIncludes(const fs::path& root) {
    std::vector<std::string> files;
    for (const std::string& folder : LayerFolders()) {
        std::error_code error;
        // A layer folder that does not exist under the root is skipped, so a partial tree can be
        // scanned.
        if (!fs::is_directory(root / folder, error)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.is_regular_file() && IsSource(entry.path())) {
                files.push_back(fs::relative(entry.path(), root).generic_string());
            }
        }
    }
    // Sorting the whole list puts the findings in path order, whatever the order of the table or
    // of the directory walk.
    std::sort(files.begin(), files.end());

    std::vector<UpwardInclude> found;
    for (const std::string& file : files) {
        const std::optional<Layer> from = LayerOfPath(file);
        if (!from) continue;
        std::ifstream in(root / file);
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            ++line;
            std::optional<std::string> quoted = QuotedInclude(text);
            if (!quoted) continue;
            std::string included = std::move(*quoted);
            const fs::path beside = fs::path(file).parent_path() / included;
            std::error_code error;
            // In simulation/MapNode.cpp, "../ui/X.h" becomes ui/X.h if that file exists. If
            // nothing lies beside the includer, the name is kept and read as relative to the
            // checkout; a bare file name then has no layer and is passed over.
            if (fs::exists(root / beside, error)) included = beside.lexically_normal().generic_string();
            const std::optional<Layer> to = LayerOfPath(included);
            // The comparison relies on the enumerators being declared from bottom to top.
            // Simulation including UI is reported, UI including Simulation is not, and equal
            // layers pass. The target layer is worked out before the name is moved into the
            // result.
            if (to && *to > *from) found.push_back({file, line, std::move(included), *from, *to});
        }
    }
    return found;
}

std::string Describe(const UpwardInclude& include) {
    return include.file + ":" + std::to_string(include.line) + ": " + std::string(LayerName(include.from)) +
           " includes " + include.included + " (layer " + std::string(LayerName(include.to)) + ")";
}

}  // namespace layers
