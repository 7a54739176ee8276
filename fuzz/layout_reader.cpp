// A layout or theme file's text read the way the game reads data/UI: as a theme, and as a
// layout against the shipped theme with a screen's binds. Bad files are refused with one line,
// so this looks for crashes, hangs and sanitizer reports, and checks that a layout that is
// taken holds every part the screen binds.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "content/BuiltInUIFiles.h"
#include "content/UILayoutFiles.h"
#include "fuzz/FuzzSupport.h"

namespace {

using LayoutFuzzKind = UILayoutComponent::Kind;

const std::array<UILayoutBind, 4> kLayoutFuzzBinds{{
    {"Backdrop/Panel/Resume", LayoutFuzzKind::Button},
    {"Backdrop/Panel/SoundSwitch", LayoutFuzzKind::Switch},
    {"Backdrop/Panel/Viewport/Content", std::nullopt},
    {"Backdrop/Panel/LanguageList/LanguageOption", LayoutFuzzKind::Button, 4},
}};

const UITheme& ShippedTheme() {
    static const UITheme theme = [] {
        UITheme read;
        std::string problem;
        const std::optional<std::string_view> text = BuiltInUIFile("Theme");
        if (!text || !UILayoutFiles::ReadTheme(*text, "Theme.json", read, problem)) {
            fuzz::Fail("the built-in theme does not read: " + problem);
        }
        return read;
    }();
    return theme;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    // Its seeds are all files of the checkout.
    fuzz::WriteSeedsIfAsked([](const std::filesystem::path&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    UITheme theme;
    if (!UILayoutFiles::ReadTheme(text, "Input.json", theme, problem) && problem.empty()) {
        fuzz::Fail("a theme was refused without a line");
    }

    // Every bind on its own, then all of them: a layout passes only with the parts it holds.
    for (std::size_t count = 0; count <= kLayoutFuzzBinds.size(); ++count) {
        const std::span<const UILayoutBind> binds(kLayoutFuzzBinds.data(), count);
        UILayout layout;
        problem.clear();
        if (!UILayoutFiles::ReadLayout(text, "Input.json", ShippedTheme(), binds, layout, problem)) {
            if (problem.empty()) fuzz::Fail("a layout was refused without a line");
            continue;
        }
        for (const UILayoutBind& bind : binds) {
            const std::vector<const UILayoutNode*> nodes = layout.root.AllAt(bind.path);
            if (nodes.size() != bind.count) fuzz::Fail("a layout was taken without a part the screen binds");
            for (const UILayoutNode* node : nodes) {
                if (bind.kind && node->Find(*bind.kind) == nullptr) {
                    fuzz::Fail("a layout was taken with a bound part that lacks its widget");
                }
            }
        }
    }
    return 0;
}
