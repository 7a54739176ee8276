#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

// Goes from the menu scene straight into the battle asked for when the game was started, once
// the scene change is over: waiting for the loading pop-up to go keeps the battle's load from
// running into the menu's own. A folder that is not a playable scenario leaves the menu shown.
class MenuEntry : public engine::Behaviour {
public:
    // Folder of the scenario to play at once; empty for none.
    std::string startScenario;

    // Logs why when the folder is not a catalogue scenario with its files in place.
    static bool IsPlayableScenario(const std::string& folder);

protected:
    void Start() override;

private:
    engine::Routine Enter();
};
