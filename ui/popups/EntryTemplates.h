#pragma once

#include <string_view>

namespace engine {
class Object;
class Templates;
}  // namespace engine

// The screens on the way into a battle: the start-up loading screen and the scenario list pop-up
// with its entries. Their looks are set here.
class EntryTemplates {
public:
    static constexpr std::string_view kLoadingScreen = "LoadingScreen";
    static constexpr std::string_view kSelectScenarioPopUp = "SelectScenarioPopUp";
    static constexpr std::string_view kScenarioElement = "MainMenuScenarioElement";
    static constexpr std::string_view kGameTitle = "CORVANE";

    static void Register(engine::Templates& templates);
};
