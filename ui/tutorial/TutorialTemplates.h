#pragma once

#include <memory>
#include <string_view>

namespace engine {
class Templates;
}
class UILayoutFiles;

// The tutorial pop-up, its page and its page dot. Their layouts are the files of data/UI named
// after the templates.
class TutorialTemplates {
public:
    static constexpr std::string_view kTutorialPopUp = "TutorialPopUp";
    static constexpr std::string_view kTutorialPage = "TutorialPage";
    static constexpr std::string_view kTutorialPaginationDot = "TutorialPaginationDot";

    // The sizes of the page's parts on the 1920 x 1080 reference screen in the shipped layout,
    // for the layout's tests (a test checks that the shipped file agrees).
    static constexpr float kPictureWidth = 1088.0f;
    static constexpr float kPictureHeight = 612.0f;
    static constexpr float kDescriptionWidth = 1380.0f;
    static constexpr float kDescriptionHeight = 190.0f;
    static constexpr float kDescriptionFontSize = 38.0f;

    static void Register(engine::Templates& templates);
    // The same, reading the layouts through `files` (shared with the other screens).
    static void Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> files);
};
