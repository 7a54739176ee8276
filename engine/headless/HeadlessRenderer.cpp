/*
 * Counts, records if asked, then runs the hook, which sees both results.
 */
#include "engine/headless/HeadlessRenderer.h"

namespace engine {

void HeadlessRenderer::Draw(const Engine& engine) {
    ++drawCount_;
    if (recording_) builder_.Build(engine, screen_, list_);
    if (hook_) hook_(engine);
}

}  // namespace engine
