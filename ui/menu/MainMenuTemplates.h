#pragma once

#include <memory>
#include <string_view>

namespace engine {
class Templates;
}
class UILayoutFiles;

// The main menu: the strip of three screens with its carousel, the centre screen, and the
// plain header a side screen shows when its own screen template is not there. The centre
// screen's layout is the file of data/UI named after its template; the code binds its parts.
class MainMenuTemplates {
public:
    static constexpr std::string_view kMainMenu = "MainMenu";
    static constexpr std::string_view kCenterScreen = "MainMenuCenterScreen";
    // The layout of the plain header.
    static constexpr std::string_view kSideHeader = "MainMenuSideHeader";
    // The side screens' own templates, made by their screens' code; instantiated when registered.
    static constexpr std::string_view kLvlSelectScreen = "LvlSelectScreen";
    static constexpr std::string_view kTechnologyTreeScreen = "TechnologyTreeScreen";

    static void Register(engine::Templates& templates);
    // The same, reading the centre screen's layout through `files` (shared with the other screens).
    static void Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> files);
};
