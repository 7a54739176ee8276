#pragma once

// Whether this run has the cheats: every debug build, and any build started with --cheats.
// A plain release run never does, so neither the menu nor a cheat can reach a player's game.
class KAPCheatsBuild {
public:
    static bool IsCheatsBuild();
    // The command line asked for the cheats (--cheats).
    static void EnableForThisRun();
    // Tests put the switch back as it was.
    static void SetEnabledForThisRun(bool enabled);
};
