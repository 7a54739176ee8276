#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

// What the menu scene offers once the scene change is over: the battle asked for when the game
// was started, or else the scenario list. Waiting for the loading pop-up to go keeps the list
// from losing against it and a battle load from running into the menu's own.
class MenuEntry : public engine::Behaviour {
public:
    // Folder of the scenario to play at once; empty for the list.
    std::string startScenario;

    // Logs why when the folder is not a catalogue scenario with its files in place.
    static bool IsPlayableScenario(const std::string& folder);

protected:
    void Start() override;

private:
    engine::Routine Enter();
};
