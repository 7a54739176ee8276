#pragma once

#include <memory>
#include <string_view>

namespace engine {
class Templates;
}
class UILayoutFiles;

// The menus' pop-ups: the in-battle menu, the settings, the credits and the one-button notice.
// Their layouts are the files of data/UI named after the templates; the code binds their parts.
class MenuPopUpTemplates {
public:
    static constexpr std::string_view kGameMenuPopUp = "GameMenuPopUp";
    static constexpr std::string_view kSettingsPopUp = "SettingsPopUp";
    static constexpr std::string_view kCreditsPopUp = "CreditsPopUp";
    static constexpr std::string_view kNoticePopUp = "InfoNoticePopUp";

    static void Register(engine::Templates& templates);
    // The same, reading the layouts through `files` (shared with the other screens).
    static void Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> files);
};
