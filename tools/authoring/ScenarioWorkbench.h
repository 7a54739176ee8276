#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

class AIManager;
class CameraManager;
class IManager;
class MapManager;
class ParentsManager;
class SaveLoadManager;
class ScenarioDataManager;
class TimeManager;

namespace SaveLoadSystem {
class IScenarioSaveable;
}

// The game's scenario-saveable managers and the save manager on an engine of their own, for
// tools that write, read or play a scenario folder outside the game's scenes. The managers
// are the real ones, with the battle's drawings, so a folder written here is exactly what the
// game writes and a battle loaded here plays as in the game.
class ScenarioWorkbench {
public:
    ScenarioWorkbench();
    ScenarioWorkbench(const ScenarioWorkbench&) = delete;
    ScenarioWorkbench& operator=(const ScenarioWorkbench&) = delete;

    engine::Engine& Engine() { return engine; }
    SaveLoadManager& Saves() const { return *saves; }
    ParentsManager& Parents() const { return *parents; }
    MapManager& Map() const { return *map; }
    AIManager& AI() const { return *ai; }
    TimeManager& Clock() const { return *clock; }
    ScenarioDataManager& ScenarioData() const { return *scenarioData; }
    CameraManager& Camera() const { return *camera; }

    // In the order of the game's manager list: parents before the map, whose nodes name them.
    const std::vector<IManager*>& ScenarioManagers() const { return scenarioManagers; }

    // The battle's content is unloaded, then every scenario manager resets itself to an empty
    // scenario, as the editor's "new".
    void CreateNewScenario();
    // Every scenario manager writes its memento file into the folder.
    void Save(const std::string& folder);
    // Every scenario manager reads its memento file from the folder (a missing one keeps its
    // state), then the battle's content is built as the scene load does: the map's nodes first,
    // then the sides' perks.
    void Load(const std::string& folder);

    // The memento file's base name of a manager ("MapManagerSave"); empty without one.
    std::string SaveFileName(std::string_view managerType) const;
    // The same with the files' extension ("MapManagerSave.corVane"); empty without one.
    std::string FileNameOf(std::string_view managerType) const;

private:
    // The map's nodes first, then the sides, the AI and the clock.
    void UnloadContent();

    engine::Engine engine;
    SaveLoadManager* saves = nullptr;
    ParentsManager* parents = nullptr;
    MapManager* map = nullptr;
    AIManager* ai = nullptr;
    TimeManager* clock = nullptr;
    ScenarioDataManager* scenarioData = nullptr;
    CameraManager* camera = nullptr;
    std::vector<IManager*> scenarioManagers;
};
