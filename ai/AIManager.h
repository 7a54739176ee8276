#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "ai/AIGameQueries.h"
#include "ai/AIManagerMemento.h"
#include "ai/AIParentActorData.h"
#include "ai/AISettings.h"
#include "ai/IAIParentActor.h"
#include "common/IContentLoadable.h"
#include "common/SingletonScenarioSaveableManager.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

class NodeParent;

// The computer sides of the running battle. It keeps the scenario's AI settings (saved with the
// scenario) and the registered actors, and, in the slow segment while the clock counts, visits
// one actor per tick: a pass over N actors takes N + 1 ticks and gives each visited actor the
// tick's delta plus the slow period.
//
// The player's side is left to the player, unless a tool asks the AI to play it too
// (SetPlayerControlledByAI, off by default; the game never turns it on). Then the player's parent
// registers like a computer parent when the battle's content loads and plays with the scenario's
// entry for parent 1 or, when the scenario has none, with the default settings, which are kept
// out of the scenario's settings so that a scenario saved afterwards gains no entry for it.
//
// The walk over the actors is an index kept across ticks, so registering or removing actors
// while it runs never breaks it: an actor removed during its own visit is kept alive until the
// routine's next tick, and removing one already visited in this pass shifts the index back.
class AIManager : public SingletonScenarioSaveableManager<AIManager, AIManagerMemento>,
                  public SaveLoadSystem::IContentLoadable {
public:
    static constexpr std::string_view kTypeName = "AIManager";

    AISystem::AISettings& Settings() { return settings; }
    const AISystem::AISettings& Settings() const { return settings; }
    const std::vector<std::unique_ptr<AISystem::AIParentActorData>>& ParentsActorsCollection() const {
        return parentsActorsCollection;
    }
    engine::RoutineHandle CustomUpdateHandler() const { return customUpdateHandler; }

    void RegisterParentActor(AISystem::IAIParentActor& parentActor);
    // NodeParent answers the actor questions itself without deriving from the interface.
    void RegisterParentActor(NodeParent& parentActor);
    void UnregisterParentActor(AISystem::IAIParentActor& parentActor);
    void UnregisterParentActor(const NodeParent& parentActor);

    // A parent's registration with the live AI manager, as NodeParent makes it: a computer
    // parent registers; the player's only while a tool has the AI play it. Without an AI
    // manager the parent has no AI.
    static void RegisterWithLiveAI(NodeParent& parentActor);
    static void UnregisterFromLiveAI(const NodeParent& parentActor);
    // The clock and the scenario-loaded notice, installed by the game above.
    static void SetGameQueries(AISystem::AIGameQueries queries) { gameQueries_ = std::move(queries); }

    // Read when the player's parent registers, that is when a battle's content loads.
    void SetPlayerControlledByAI(bool value) { playerControlledByAI = value; }
    bool IsPlayerControlledByAI() const { return playerControlledByAI; }

    // Starts with the game's scenario-loaded notice.
    void AttachEvents() override;
    void DetachEvents() override;
    void LoadManager(AIManagerMemento& memento) override;
    void CreateNewScenario() override;
    void LoadContent() override;
    void UnloadContent() override;
    AIManagerMemento CreateMemento() const;

    // Starts the slow routine; one started earlier is stopped first.
    void OnGameScenarioLoadedHandler();

private:
    engine::Routine _CustomUpdate();
    void StopCustomUpdate();
    void UnregisterParentActorById(int parentId);
    std::shared_ptr<AISystem::AIParentSettings> SettingsForParent(int parentId);

    AISystem::AISettings settings;
    bool playerControlledByAI = false;
    // The player's settings when the scenario has no entry for the player's parent.
    std::shared_ptr<AISystem::AIParentSettings> playerDefaultSettings;
    std::vector<std::unique_ptr<AISystem::AIParentActorData>> parentsActorsCollection;
    engine::RoutineHandle customUpdateHandler;
    // The next actor of the current pass.
    std::size_t walkIndex = 0;
    const AISystem::AIParentActorData* visiting = nullptr;
    // Actors removed during their own visit, released on the routine's next tick.
    std::vector<std::unique_ptr<AISystem::AIParentActorData>> retiredActors;

    inline static AISystem::AIGameQueries gameQueries_;
};
