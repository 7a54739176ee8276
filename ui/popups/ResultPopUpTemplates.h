#pragma once

#include <string_view>

namespace engine {
class Templates;
}

// The pop-ups around a battle's end: the win and lose results and the confirmation question
// (which the lose pop-up opens over itself, so it is an overlap pop-up).
class ResultPopUpTemplates {
public:
    static constexpr std::string_view kOkCancelPopUp = "InfoOKCancelPopUp";
    static constexpr std::string_view kWinPopUp = "WinPopUp";
    static constexpr std::string_view kLosePopUp = "LosePopUp";

    static void Register(engine::Templates& templates);
};
