/*
 * Keeps the list of registered AI actors and gives them their turns from a routine on the slow
 * segment. A registration pairs a parent with its settings entry; the scenario-loaded event starts
 * the routine, and unloading stops it and empties the list. Registration, removal and the visits
 * share the list, walkIndex and visiting, so a change to one has to keep the others in step.
 * AttachEvents must run before the scenario-loaded event is raised, or the event passes without
 * starting the routine.
 */
#include "ai/AIManager.h"

#include <utility>

#include "common/Constants.h"
#include "engine/core/Engine.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/routines/Scheduler.h"
#include "simulation/NodeParent.h"

void AIManager::RegisterParentActor(AISystem::IAIParentActor& parentActor) {
    if (NodeParent* parent = parentActor.AIActor()) RegisterParentActor(*parent);
}

void AIManager::RegisterParentActor(NodeParent& parentActor) {
    // Nothing looks for an earlier registration, so a parent added twice has two turns per pass
    // and needs two removals. A new actor goes to the end, where the running pass still reaches
    // it.
    parentsActorsCollection.push_back(
        std::make_unique<AISystem::AIParentActorData>(parentActor, SettingsForParent(parentActor.ID())));
}

void AIManager::UnregisterParentActor(AISystem::IAIParentActor& parentActor) {
    UnregisterParentActorById(parentActor.ID());
}

void AIManager::UnregisterParentActor(const NodeParent& parentActor) { UnregisterParentActorById(parentActor.ID()); }

void AIManager::RegisterWithLiveAI(NodeParent& parentActor) {
    AIManager* ai = Instance();
    if (ai == nullptr) return;
    if (parentActor.ID() == Constants::NODE_PLAYER_PARENT_ID && !ai->IsPlayerControlledByAI()) return;
    ai->RegisterParentActor(parentActor);
}

void AIManager::UnregisterFromLiveAI(const NodeParent& parentActor) {
    if (AIManager* ai = Instance()) ai->UnregisterParentActor(parentActor);
}

void AIManager::AttachEvents() {
    SingletonScenarioSaveableManager::AttachEvents();
    if (engine::Event<>* loaded = gameQueries_.gameScenarioLoaded ? gameQueries_.gameScenarioLoaded() : nullptr) {
        loaded->Subscribe<&AIManager::OnGameScenarioLoadedHandler>(this);
    }
}

void AIManager::DetachEvents() {
    SingletonScenarioSaveableManager::DetachEvents();
    if (engine::Event<>* loaded = gameQueries_.gameScenarioLoaded ? gameQueries_.gameScenarioLoaded() : nullptr) {
        loaded->Unsubscribe<&AIManager::OnGameScenarioLoadedHandler>(this);
    }
}

void AIManager::LoadManager(AIManagerMemento& memento) { settings = AISystem::AISettings(memento.SettingsSave()); }

void AIManager::CreateNewScenario() { settings = AISystem::AISettings(); }

void AIManager::LoadContent() {}

void AIManager::UnloadContent() {
    StopCustomUpdate();
    for (auto& actor : parentsActorsCollection) {
        // An actor that unloads from inside its own visit is moved out first, since the clear
        // below would destroy the object whose method is still running.
        if (actor.get() == visiting) retiredActors.push_back(std::move(actor));
    }
    parentsActorsCollection.clear();
    walkIndex = 0;
    settings = AISystem::AISettings();
    playerDefaultSettings.reset();
}

AIManagerMemento AIManager::CreateMemento() const {
    AIManagerMemento memento;
    memento.CreateMemento(*this);
    return memento;
}

void AIManager::OnGameScenarioLoadedHandler() {
    // Two routines would visit every actor twice as often.
    StopCustomUpdate();
    walkIndex = 0;
    // The sides' visits keep time with the battle, not with how long its loading took (which
    // grows with each manager the scene loads).
    GetEngine().GetScheduler().RestartSlowClock();
    customUpdateHandler = StartRoutine(_CustomUpdate(), engine::Segment::SlowUpdate);
}

// With three actors, four counting ticks visit 0, 1 and 2 and then reset walkIndex; while the
// clock stands, the index waits and no time is handed out.
engine::Routine AIManager::_CustomUpdate() {
    co_await engine::NextFrame();
    while (true) {
        if (gameQueries_.isTimeCounting && gameQueries_.isTimeCounting()) {
            if (walkIndex < parentsActorsCollection.size()) {
                const engine::Scheduler& scheduler = GetEngine().GetScheduler();
                AISystem::AIParentActorData* actor = parentsActorsCollection[walkIndex].get();
                // Stepping on before the visit lets an actor that removes itself be handled like
                // one already visited.
                ++walkIndex;
                visiting = actor;
                actor->TryRefreshModul(scheduler.SlowDeltaTime() + scheduler.SlowUpdatePeriod());
                visiting = nullptr;
            } else {
                // The tick after the last actor closes the pass.
                walkIndex = 0;
            }
        }
        co_await engine::NextFrame();
        // By now the visit that retired an actor has returned, so the actor can be destroyed.
        retiredActors.clear();
    }
}

void AIManager::StopCustomUpdate() {
    if (customUpdateHandler.IsValid()) GetEngine().GetScheduler().Kill(customUpdateHandler);
    customUpdateHandler = {};
}

void AIManager::UnregisterParentActorById(int parentId) {
    for (std::size_t i = 0; i < parentsActorsCollection.size(); ++i) {
        if (!parentsActorsCollection[i]->IDEqual(parentId)) continue;
        if (parentsActorsCollection[i].get() == visiting)
            retiredActors.push_back(std::move(parentsActorsCollection[i]));
        parentsActorsCollection.erase(parentsActorsCollection.begin() + static_cast<std::ptrdiff_t>(i));
        // With walkIndex 3, removing slot 1 moves the next actor from 3 to 2; the index follows so
        // that it is not skipped.
        if (i < walkIndex) --walkIndex;
        return;
    }
}

std::shared_ptr<AISystem::AIParentSettings> AIManager::SettingsForParent(int parentId) {
    // A computer parent without an entry gains one in the scenario's settings here, and it is
    // saved with them.
    if (parentId != Constants::NODE_PLAYER_PARENT_ID) return settings.GetSharedParentAISettingsByParentId(parentId);
    if (auto entry = settings.FindSharedParentAISettingsByParentId(parentId)) return entry;
    if (!playerDefaultSettings) playerDefaultSettings = std::make_shared<AISystem::AIParentSettings>(parentId);
    return playerDefaultSettings;
}
