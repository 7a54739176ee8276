/*
 * Picks the notice once, at construction, and forwards messages to it. The factory is shared by
 * all instances and must be set beforehand, since existing ones keep their notice.
 */
#include "services/ToastStrategy.h"

#include <utility>

#include "engine/core/Engine.h"
#include "services/DummyToast.h"

namespace {

ToastStrategy::Factory& WindowToastFactory() {
    static ToastStrategy::Factory factory;
    return factory;
}

}  // namespace

ToastStrategy::ToastStrategy() {
    const engine::Engine* engine = engine::Engine::Current();
    const bool hasWindow = engine != nullptr && engine->DesktopServices() != nullptr;
    if (hasWindow && WindowToastFactory()) currentToast_ = WindowToastFactory()();
    // Also covers a factory that returns null, so ShowToast can rely on currentToast_.
    if (currentToast_ == nullptr) currentToast_ = std::make_unique<DummyToast>();
}

void ToastStrategy::SetWindowToastFactory(Factory factory) { WindowToastFactory() = std::move(factory); }

void ToastStrategy::ShowToast(const std::string& message) { currentToast_->ShowToast(message); }
