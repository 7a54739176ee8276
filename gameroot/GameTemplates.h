#pragma once

#include <string_view>

#include "engine/core/Templates.h"

// The object templates of the game's start: the game manager (its template lists read from
// content), each manager it creates, and the preloader. Managers of later subsystems register
// their templates here under their class names, which the template lists use. Registering
// also installs the links between the layers (GameLinks).
class GameTemplates {
public:
    static constexpr std::string_view kGameManager = "GameManager";
    static constexpr std::string_view kPreloader = "Preloader";

    static void Register(engine::Templates& templates);
};
