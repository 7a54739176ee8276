/*
 * Builds an engine with one object carrying the save manager and the scenario managers, and drives
 * those managers as a group. Creating, saving and loading walk the same list in the same order,
 * calling each manager through its saveable interface. Creating and loading both unload the
 * current content first, and loading rebuilds the map and the sides once the whole list has been
 * read.
 */
#include "tools/authoring/ScenarioWorkbench.h"

#include "ai/AIManager.h"
#include "common/IScenarioSaveable.h"
#include "common/ManagersContentSetup.h"
#include "engine/core/Object.h"
#include "flow/CameraManager.h"
#include "flow/SaveLoadManager.h"
#include "flow/ScenarioDataManager.h"
#include "flow/TimeManager.h"
#include "gameroot/GameLinks.h"
#include "simulation/MapManager.h"
#include "simulation/ParentsManager.h"

// The order of scenarioManagers fixes the order of every later pass over them. The save manager is
// left out of the list because it is reached through Saves() and takes no part in those passes.
ScenarioWorkbench::ScenarioWorkbench() {
    GameLinks::Install();
    engine::Object* root = engine.CreateObject("ScenarioWorkbench");
    saves = root->AddComponent<SaveLoadManager>();
    parents = root->AddComponent<ParentsManager>();
    map = root->AddComponent<MapManager>();
    ai = root->AddComponent<AIManager>();
    clock = root->AddComponent<TimeManager>();
    scenarioData = root->AddComponent<ScenarioDataManager>();
    camera = root->AddComponent<CameraManager>();
    scenarioManagers = {parents, map, ai, clock, scenarioData, camera};
}

void ScenarioWorkbench::CreateNewScenario() {
    // A new scenario replaces the managers' collections; the content built on them (nodes,
    // sides, the AI's actors) must go first, or it is left pointing into what was replaced.
    UnloadContent();
    for (IManager* manager : scenarioManagers) {
        // The list holds plain IManager pointers, so the cast finds the saveable side of each; a
        // manager without one is skipped.
        if (auto* scenario = dynamic_cast<SaveLoadSystem::IScenarioSaveable*>(manager)) scenario->CreateNewScenario();
    }
}

void ScenarioWorkbench::Save(const std::string& folder) {
    for (IManager* manager : scenarioManagers) {
        if (auto* scenario = dynamic_cast<SaveLoadSystem::IScenarioSaveable*>(manager)) scenario->Save(folder);
    }
}

// The old content goes before the managers read their files, and content is built only after the
// loop, when sides and map are both in place.
void ScenarioWorkbench::Load(const std::string& folder) {
    UnloadContent();
    for (IManager* manager : scenarioManagers) {
        if (auto* scenario = dynamic_cast<SaveLoadSystem::IScenarioSaveable*>(manager)) scenario->Load(folder);
    }
    map->LoadContent();
    parents->LoadContent();
}

// The scenario data and the camera are not unloaded here; a new scenario or a load reaches them
// only through the list.
void ScenarioWorkbench::UnloadContent() {
    map->UnloadContent();
    parents->UnloadContent();
    ai->UnloadContent();
    clock->UnloadContent();
}

std::string ScenarioWorkbench::SaveFileName(std::string_view managerType) const {
    const ManagersContentSetup* setup = ManagersContentSetup::Instance();
    return setup != nullptr ? setup->GetSaveFileNameByType(managerType) : std::string();
}

std::string ScenarioWorkbench::FileNameOf(std::string_view managerType) const {
    const std::string name = SaveFileName(managerType);
    // An empty name is returned as it is, since adding the extension would make it look like a
    // real file name and defeat the callers' empty check.
    return name.empty() ? name : name + saves->FileExtension();
}
