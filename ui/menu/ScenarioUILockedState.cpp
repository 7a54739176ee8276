/*
 * Decides whether a scenario is open, and if so passes the element to the available state. If it
 * stays closed, SetupIcon runs after the default look and overrides the parts that would give the
 * scenario away: number, name and star times.
 */
#include "ui/menu/ScenarioUILockedState.h"

#include <memory>
#include <string>

#include "scenarios/ScenariosContentSettings.h"
#include "ui/menu/ScenarioUIAvailableState.h"
#include "ui/menu/ScenarioUIElement.h"

namespace Corvane::GUI::LvlSelect {

bool ScenarioUILockedState::TrySwicthState() {
    const int orderNo = Context().CachedInfo().OrderNo();
    bool open = orderNo == FIRST_SCENARIO_NO;
    if (!open) {
        const PlayerData::PlayerWallet* wallet = Wallet();
        // Scenario 4 asks for the id of number 3. An id of -1, or no wallet, keeps the scenario
        // locked.
        const int previousId = ScenariosContentSettings::Instance().GetScenarioIdByNo(orderNo - 1);
        open = wallet != nullptr && previousId != -1 && wallet->IsPlayerFinishLvl(previousId);
    }
    if (!open) return false;
    Context().EnterState(std::make_unique<ScenarioUIAvailableState>(Context()));
    return true;
}

void ScenarioUILockedState::SetupIcon() {
    ScenarioUIElement& element = Context();
    if (element.lockerIconObj != nullptr) element.lockerIconObj->SetActive(true);
    if (element.lvlIndexText != nullptr) element.lvlIndexText->GetObject().SetActive(false);
    if (element.outlineImg != nullptr) element.outlineImg->SetColor(element.outlineLockedColor);
    // SetName also switches the localised widget off, so the placeholder is not replaced by the
    // real name.
    element.SetName(std::string(LOCKED_LVL_NAME), element.outlineLockedColor);
    element.HideStarTimes();
    if (element.mainImg != nullptr) element.mainImg->SetSprite(element.lockedLvlSprite);
}

}  // namespace Corvane::GUI::LvlSelect
