#pragma once

namespace engine {

// The steps of one frame, in order; None between frames.
enum class FramePhase {
    None,
    Scenes,        // pending scene loads advance and switch
    Input,         // the input backend polls
    Overlap,       // the overlap step reports new overlaps
    Update,        // Start, then Update, of behaviours
    Routines,      // per-frame routines
    SlowRoutines,  // slow-segment routines, when their period has passed
    Tweens,
    Draw,
    EndOfFrame,  // end-of-frame routines
    Destroy,     // deferred destruction
};

}  // namespace engine
