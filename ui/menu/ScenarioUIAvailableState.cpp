/*
 * Handles a scenario that is open but perhaps already finished or saved. TrySwicthState compares
 * the scenario's id with the player's wallet and hands the element over to the passed or saved
 * state; if neither fits, this state stays and colours the outline.
 */
#include "ui/menu/ScenarioUIAvailableState.h"

#include <memory>

#include "ui/menu/ScenarioUIElement.h"
#include "ui/menu/ScenarioUIPassedState.h"
#include "ui/menu/ScenarioUISavedState.h"

namespace Corvane::GUI::LvlSelect {

bool ScenarioUIAvailableState::TrySwicthState() {
    const PlayerData::PlayerWallet* wallet = Wallet();
    if (wallet == nullptr) return false;
    const int id = Context().CachedInfo().ScenarioId();
    // Finished is tested before saved, so a finished scenario that is also the saved one ends in
    // the passed state.
    if (wallet->IsPlayerFinishLvl(id)) {
        Context().EnterState(std::make_unique<ScenarioUIPassedState>(Context()));
        return true;
    }
    if (wallet->CurrentSavedLvlId() == id) {
        Context().EnterState(std::make_unique<ScenarioUISavedState>(Context()));
        return true;
    }
    return false;
}

void ScenarioUIAvailableState::SetupIcon() {
    ScenarioUIElement& element = Context();
    if (element.outlineImg != nullptr) element.outlineImg->SetColor(element.outlineAvailableColor);
}

void ScenarioUIAvailableState::OnSelectedScenario() { StartScenario(); }

}  // namespace Corvane::GUI::LvlSelect
