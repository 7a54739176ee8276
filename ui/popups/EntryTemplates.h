#pragma once

#include <memory>
#include <string_view>

namespace engine {
class Object;
class Templates;
}  // namespace engine
class UILayoutFiles;

// The screens on the way into a battle: the start-up loading screen and the scenario list pop-up
// with its entries. Their layouts are the files of data/UI named after the templates.
class EntryTemplates {
public:
    static constexpr std::string_view kLoadingScreen = "LoadingScreen";
    static constexpr std::string_view kSelectScenarioPopUp = "SelectScenarioPopUp";
    static constexpr std::string_view kScenarioElement = "MainMenuScenarioElement";
    static constexpr std::string_view kGameTitle = "CORVANE";

    static void Register(engine::Templates& templates);
    // The same, reading the layouts through `files` (shared with the other screens).
    static void Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> files);
};
