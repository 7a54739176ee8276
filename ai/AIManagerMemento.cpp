/*
 * Copies the manager's AI settings into the memento and turns that copy into JSON and back.
 */
#include "ai/AIManagerMemento.h"

#include "ai/AIManager.h"

// Another kind of manager leaves the memento as it was.
void AIManagerMemento::CreateMemento(IManager& sourceManager) {
    if (const auto* manager = dynamic_cast<const AIManager*>(&sourceManager)) CreateMemento(*manager);
}

void AIManagerMemento::CreateMemento(const AIManager& sourceManager) {
    settingsSave = AISystem::AISettings(sourceManager.Settings());
}

nlohmann::json AIManagerMemento::ToJson() const { return nlohmann::json{{"settingsSave", settingsSave.ToJson()}}; }

bool AIManagerMemento::FromJson(SaveLoadSystem::MementoReader& data) {
    AISystem::AISettings read;
    if (!data.Read("settingsSave", read)) return false;
    settingsSave = std::move(read);
    return true;
}
