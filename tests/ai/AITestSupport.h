#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "ai/AIManager.h"
#include "ai/AIParentSettings.h"
#include "ai/ParentAIBehaviorModul.h"
#include "engine/core/Debug.h"
#include "engine/routines/Scheduler.h"
#include "flow/TimeManager.h"
#include "tests/support/BattleFixture.h"

namespace aitest {

// Computer parents 2 and 3 (and the player, 1) on a map built in a few lines, with the AI
// manager and the clock beside the map's managers.
struct AIBattle {
    explicit AIBattle(int computerParents = 2, std::uint32_t seed = 20240611u) : battle(computerParents) {
        engine::Random::Default().Seed(seed);
        engine::Object* managers = battle.engine.CreateObject("AIManagers");
        ai = managers->AddComponent<AIManager>();
        clock = managers->AddComponent<TimeManager>();
    }

    // A behaviour of its own for the parent, outside the manager.
    std::unique_ptr<AISystem::ParentAIBehaviorModul> Behaviour(
        int parentId, const std::function<void(AISystem::AIParentSettings&)>& configure = {}) {
        auto settings = std::make_shared<AISystem::AIParentSettings>(parentId);
        if (configure) configure(*settings);
        return std::make_unique<AISystem::ParentAIBehaviorModul>(settings, battle.Parent(parentId));
    }

    // The battle starts as after a scenario load: parents register, the clock and the AI start.
    void Start() {
        battle.StartBattle();
        clock->OnGameScenarioLoadedHandler();
        ai->OnGameScenarioLoadedHandler();
    }

    std::int64_t SlowTicks() const { return battle.engine.GetScheduler().SlowTickCount(); }

    // Frames until `count` more slow ticks have run.
    void RunSlowTicks(int count) {
        const std::int64_t target = SlowTicks() + count;
        while (SlowTicks() < target) battle.engine.Tick();
    }

    const AISystem::AIParentActorData& Actor(std::size_t index) const { return *ai->ParentsActorsCollection()[index]; }

    BattleFixture battle;
    AIManager* ai = nullptr;
    TimeManager* clock = nullptr;
};

}  // namespace aitest
