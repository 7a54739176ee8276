#pragma once

#include <string_view>

namespace engine {
class Templates;
}

// The menus' pop-ups: the in-battle menu, the settings, the credits and the one-button notice.
// Their looks and tunables are set here.
class MenuPopUpTemplates {
public:
    static constexpr std::string_view kGameMenuPopUp = "GameMenuPopUp";
    static constexpr std::string_view kSettingsPopUp = "SettingsPopUp";
    static constexpr std::string_view kCreditsPopUp = "CreditsPopUp";
    static constexpr std::string_view kNoticePopUp = "InfoNoticePopUp";

    static void Register(engine::Templates& templates);
};
