/*
 * Counts a poll before running the hook, which may be empty.
 */
#include "engine/HeadlessInputBackend.h"

namespace engine {

void HeadlessInputBackend::Poll(Engine& engine) {
    ++pollCount_;
    if (hook_) hook_(engine);
}

}  // namespace engine
