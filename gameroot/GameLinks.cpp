/*
 * Hands the node owners and the AI their callbacks; both AI queries look their manager up when
 * called, so a missing manager reads as a clock that is not counting, or as no event to listen to.
 */
#include "gameroot/GameLinks.h"

#include "ai/AIGameQueries.h"
#include "ai/AIManager.h"
#include "flow/TimeManager.h"
#include "scenarios/ScenariosManager.h"
#include "simulation/AIActorRegistration.h"
#include "simulation/NodeParent.h"

void GameLinks::Install() {
    NodeParent::SetAIActorRegistration({&AIManager::RegisterWithLiveAI, &AIManager::UnregisterFromLiveAI});
    AIManager::SetGameQueries({
        [] {
            const TimeManager* clock = TimeManager::Instance();
            return clock != nullptr && clock->IsTimeCounting();
        },
        []() -> engine::Event<>* {
            ScenariosManager* scenarios = ScenariosManager::Instance();
            return scenarios != nullptr ? &scenarios->OnGameScenarioLoaded : nullptr;
        },
    });
}
