#pragma once

#include <string_view>

namespace engine {
class Templates;
}

// The templates of the UI framework: the pop-up manager and the pop-ups built so far.
class UITemplates {
public:
    static constexpr std::string_view kLoadingPopUp = "LoadingPopUp";

    static void Register(engine::Templates& templates);
};
