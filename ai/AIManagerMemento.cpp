/*
 * Copies the manager's settings, entry by entry, into the memento; a source of another manager
 * type leaves it unchanged.
 */
#include "ai/AIManagerMemento.h"

#include "ai/AIManager.h"

void AIManagerMemento::CreateMemento(IManager& sourceManager) {
    if (const auto* manager = dynamic_cast<const AIManager*>(&sourceManager)) CreateMemento(*manager);
}

void AIManagerMemento::CreateMemento(const AIManager& sourceManager) {
    settingsSave = AISystem::AISettings(sourceManager.Settings());
}
