/*
 * Draws a finished scenario with the stars from its wallet record and starts it anew on a tap. It
 * has no TrySwicthState of its own, so a chain of moves ends here.
 */
#include "ui/menu/ScenarioUIPassedState.h"

#include "progression/PlayerLvlInfo.h"
#include "ui/menu/ScenarioUIElement.h"

namespace Corvane::GUI::LvlSelect {

void ScenarioUIPassedState::SetupIcon() {
    ScenarioUIElement& element = Context();
    if (element.outlineImg != nullptr) element.outlineImg->SetColor(element.outlineAvailableColor);
    const PlayerData::PlayerWallet* wallet = Wallet();
    const PlayerData::PlayerLvlInfo* record =
        wallet != nullptr ? wallet->GetFinishedLvl(element.CachedInfo().ScenarioId()) : nullptr;
    // Without a record the stars stay hidden, as SetDefaultLook left them.
    if (element.starsDisplayer != nullptr && record != nullptr) element.starsDisplayer->SetInfo(record->RewardStars());
    if (element.mainImg != nullptr) element.mainImg->SetSprite(element.availableLvlSprite);
}

void ScenarioUIPassedState::OnSelectedScenario() { StartScenario(); }

}  // namespace Corvane::GUI::LvlSelect
