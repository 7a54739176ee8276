#pragma once

#include <string_view>

namespace engine {
class Templates;
}

// The main menu: the strip of three screens with its carousel, the centre screen, and the
// plain header a side screen shows when its own screen template is not there.
class MainMenuTemplates {
public:
    static constexpr std::string_view kMainMenu = "MainMenu";
    static constexpr std::string_view kCenterScreen = "MainMenuCenterScreen";
    // The side screens' own templates, made by their screens' code; instantiated when registered.
    static constexpr std::string_view kLvlSelectScreen = "LvlSelectScreen";
    static constexpr std::string_view kTechnologyTreeScreen = "TechnologyTreeScreen";

    static void Register(engine::Templates& templates);
};
