/*
 * Marks the scenario that has a battle in progress and, on a tap, leaves the choice to a pop-up:
 * one answer loads the saved game, the other starts the scenario from its folder.
 */
#include "ui/menu/ScenarioUISavedState.h"

#include <string>

#include "engine/core/Debug.h"
#include "flow/GameManager.h"
#include "ui/menu/ScenarioUIElement.h"
#include "ui/popups/PopUpManager.h"

namespace Corvane::GUI::LvlSelect {

void ScenarioUISavedState::SetupIcon() {
    ScenarioUIElement& element = Context();
    if (element.outlineImg != nullptr) element.outlineImg->SetColor(element.outlineSavedColor);
    if (element.mainImg != nullptr) element.mainImg->SetSprite(element.savedLvlSprite);
}

void ScenarioUISavedState::OnSelectedScenario() {
    PopUpManager* popUps = PopUpManager::Instance();
    if (popUps == nullptr) {
        engine::Debug::LogError("ScenarioUISavedState: there is no PopUpManager to ask about the saved battle");
        return;
    }
    // The answer may come after the level select has been rebuilt, so it holds no state.
    const std::string directory = Context().CachedInfo().ScenarioDirectoryName();
    // The first callback resumes and the second restarts. LoadScenario is static, so the restart
    // needs only the copied folder name and not this state object.
    popUps->ShowOkCancelPopUp(
        std::string(kResumeQuestionKey),
        [] {
            if (GameManager* game = GameManager::Instance()) game->LoadGame();
        },
        [directory] { LoadScenario(directory); });
}

}  // namespace Corvane::GUI::LvlSelect
