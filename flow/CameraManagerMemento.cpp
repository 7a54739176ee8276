/*
 * Captures nothing from the manager, writes an empty JSON object, and on reading accepts any
 * object without looking at its keys.
 */
#include "flow/CameraManagerMemento.h"

void CameraManagerMemento::CreateMemento(IManager& sourceManager) { static_cast<void>(sourceManager); }

nlohmann::json CameraManagerMemento::ToJson() const { return nlohmann::json::object(); }

bool CameraManagerMemento::FromJson(SaveLoadSystem::MementoReader& data) {
    if (!data.Value().is_object()) return data.Fail("should be an object");
    return true;
}
