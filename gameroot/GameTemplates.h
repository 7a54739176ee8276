#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Templates.h"

class UILayoutFiles;

// The object templates of the game's start: the game manager (its template lists read from
// content), each manager it creates, and the preloader. Managers of later subsystems register
// their templates here under their class names, which the template lists use. Registering
// also installs the links between the layers (GameLinks).
class GameTemplates {
public:
    static constexpr std::string_view kGameManager = "GameManager";
    static constexpr std::string_view kPreloader = "Preloader";

    // Without battle drawings the map manager gets no drawing factory: a headless player's
    // battles create no drawing objects at all.
    // The screens read their layouts through `layouts` (the shipped data/UI when none is given).
    static void Register(engine::Templates& templates, bool battleDrawings = true,
                         std::shared_ptr<UILayoutFiles> layouts = {});
};
