#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/UILayout.h"

// The theme and the screens' layouts of data/UI, each read once and kept. A file that is
// missing, unreadable or damaged, a style or colour it names that the theme lacks, a part the
// screen binds that it does not hold, or a field of the wrong type is reported in one line
// (the file, the field and its node, what is wrong) and the shipped copy built into the game
// is used instead.
class UILayoutFiles {
public:
    using Log = std::function<void(const std::string& message)>;

    // The "UI" folder of the shipped data, found at each read.
    UILayoutFiles();
    explicit UILayoutFiles(std::filesystem::path folder, Log log = {});

    const UITheme& Theme();
    // A named colour of the theme for a screen drawn by code: the theme on disk, else the
    // shipped one (a theme edited on disk may lack a name the game uses), else white with one
    // line naming it.
    engine::Color ThemeColor(std::string_view name);
    // A named style of the theme for a screen drawn by code, found the same way; none, with one
    // line naming it, when neither theme has it.
    const UIThemeStyle* ThemeStyle(std::string_view name);
    // How many times the files were forgotten: a screen that places parts of its own by the
    // layouts lays them out again when this changes.
    int ReadsAgain() const { return readsAgain_; }
    // A named length of the theme, found the same way; 0 with one line naming it.
    float ThemeSize(std::string_view name);
    const UILayout& Layout(std::string_view name, std::span<const UILayoutBind> binds);
    // A layout read before, checked against the binds it was first asked with; none when it
    // never was.
    const UILayout* Layout(std::string_view name);

    // Forgets every file read, so the next use reads the folder again.
    void Clear();

    std::filesystem::path Folder() const;
    std::filesystem::path FileOf(std::string_view name) const;

    // Reads a document's text as a theme or as a layout; false with the problems' one line.
    static bool ReadTheme(std::string_view text, const std::string& source, UITheme& out, std::string& problem);
    static bool ReadLayout(std::string_view text, const std::string& source, const UITheme& theme,
                           std::span<const UILayoutBind> binds, UILayout& out, std::string& problem);

private:
    std::optional<std::string> ReadText(std::string_view name, std::string& problem) const;
    const UITheme& BuiltInTheme();
    void Report(const std::string& message) const;

    std::filesystem::path folder_;
    Log log_;
    std::unique_ptr<UITheme> theme_;
    std::unique_ptr<UITheme> builtInTheme_;
    std::set<std::string, std::less<>> missingColors_;
    std::set<std::string, std::less<>> missingStyles_;
    int readsAgain_ = 0;
    std::map<std::string, std::unique_ptr<UILayout>, std::less<>> layouts_;
    std::map<std::string, std::vector<UILayoutBind>, std::less<>> binds_;
};
