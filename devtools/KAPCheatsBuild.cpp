/*
 * Answers whether the cheats are on: a switch kept for the run is checked first, then the build
 * settings, where a missing settings object counts as no debug build.
 */
#include "devtools/KAPCheatsBuild.h"

#include "common/BuildVersionSettings.h"

namespace {

bool& KAPCheatsRequestedSlot() {
    static bool requested = false;
    return requested;
}

}  // namespace

bool KAPCheatsBuild::IsCheatsBuild() {
    if (KAPCheatsRequestedSlot()) return true;
    const BuildVersionSettings* build = BuildVersionSettings::Instance();
    return build != nullptr && build->IsDebugBuild();
}

void KAPCheatsBuild::EnableForThisRun() { KAPCheatsRequestedSlot() = true; }

void KAPCheatsBuild::SetEnabledForThisRun(bool enabled) { KAPCheatsRequestedSlot() = enabled; }
