#pragma once

#include "flow/PathControllerBase.h"

// A path controller for code that has no save manager at hand (the developers' score
// recording). Made and initialised on first use, then kept for the process.
class PathFacade {
public:
    static PathControllerBase& CurrentPath();
};
