#pragma once

#include <memory>
#include <string_view>

namespace engine {
class Templates;
}
class UILayoutFiles;

// The pop-ups around a battle's end: the win and lose results and the confirmation question
// (which the lose pop-up opens over itself, so it is an overlap pop-up). Their layouts are the
// files of data/UI named after the templates.
class ResultPopUpTemplates {
public:
    static constexpr std::string_view kOkCancelPopUp = "InfoOKCancelPopUp";
    static constexpr std::string_view kWinPopUp = "WinPopUp";
    static constexpr std::string_view kLosePopUp = "LosePopUp";

    static void Register(engine::Templates& templates);
    // The same, reading the layouts through `files` (shared with the other screens).
    static void Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> files);
};
