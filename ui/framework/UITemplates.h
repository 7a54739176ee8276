#pragma once

#include <memory>
#include <string_view>

namespace engine {
class Templates;
}
class UILayoutFiles;

// The templates of the UI framework: the pop-up manager and the pop-ups built so far.
class UITemplates {
public:
    static constexpr std::string_view kLoadingPopUp = "LoadingPopUp";

    // The screens built from layout files read them through `layouts` (the shipped data/UI
    // when none is given).
    static void Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> layouts = {});
};
