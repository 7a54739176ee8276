#pragma once

namespace engine {

// Where in the frame a routine is resumed: the per-frame segment after the every-frame hooks,
// the slow segment (a few times a second, see Scheduler), or the end of the frame after drawing.
enum class Segment { Update, SlowUpdate, EndOfFrame };

}  // namespace engine
