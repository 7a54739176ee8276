#pragma once

#include <string_view>

namespace engine {
class Templates;
}

// The tutorial pop-up, its page and its page dot. Their looks are set here.
class TutorialTemplates {
public:
    static constexpr std::string_view kTutorialPopUp = "TutorialPopUp";
    static constexpr std::string_view kTutorialPage = "TutorialPage";
    static constexpr std::string_view kTutorialPaginationDot = "TutorialPaginationDot";

    // The places of the page's parts on the 1920 x 1080 reference screen, for the layout's tests.
    static constexpr float kPictureWidth = 1088.0f;
    static constexpr float kPictureHeight = 612.0f;
    static constexpr float kDescriptionWidth = 1380.0f;
    static constexpr float kDescriptionHeight = 190.0f;
    static constexpr float kDescriptionFontSize = 38.0f;

    static void Register(engine::Templates& templates);
};
