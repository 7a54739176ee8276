/*
 * Chooses the share implementation once, at construction, and forwards calls to it. Having no
 * engine counts as having no window, and a window that appears later does not change the choice.
 */
#include "services/ShareStrategy.h"

#include "engine/core/Engine.h"
#include "services/ClipboardShare.h"
#include "services/DummyShare.h"

ShareStrategy::ShareStrategy() {
    const engine::Engine* engine = engine::Engine::Current();
    if (engine != nullptr && engine->DesktopServices() != nullptr) {
        currentSharable_ = std::make_unique<ClipboardShare>();
    } else {
        currentSharable_ = std::make_unique<DummyShare>();
    }
}

void ShareStrategy::Share(const std::string& header, const std::string& subject, const std::string& body) {
    currentSharable_->Share(header, subject, body);
}
