/*
 * Shows one scenario and runs the chain of states behind its button. SetInfo stores the data the
 * states read, then enters the locked state; each state's TrySwicthState may call EnterState
 * again, so calls nest until a state stays. Taps go to whichever state is current.
 */
#include "ui/menu/ScenarioUIElement.h"

#include <utility>

#include "common/CommonExtensions.h"
#include "ui/menu/ScenarioUILockedState.h"

namespace Corvane::GUI::LvlSelect {

void ScenarioUIElement::Awake() {
    if (button != nullptr) buttonClick_ = button->OnClick.Track<&ScenarioUIElement::SelectedScenario>(this);
}

void ScenarioUIElement::OnDestroy() { buttonClick_.Reset(); }

void ScenarioUIElement::SetInfo(const ScenarioInfo& scenarioInfo, IScenarioSelectListener* listener) {
    cachedInfo_ = scenarioInfo;
    listener_ = listener;
    // No move is running inside these states any more, so they can be destroyed before a new chain
    // starts.
    leftStates_.clear();
    starTimes_ = ScenarioStarTimes::ReadFor(scenarioInfo.ScenarioDirectoryName());
    if (starTimesText != nullptr && starTimes_) starTimesText->SetText(starTimes_->ToText());
    if (lvlIndexText != nullptr) lvlIndexText->SetText(std::to_string(scenarioInfo.OrderNo()));
    if (scenarioName != nullptr) scenarioName->SetLocalizedKey(scenarioInfo.ScenarioNameKey());
    // Last, because the states read cachedInfo_ at once. For a finished scenario 3 whose
    // predecessor is finished too, the chain is locked, available, passed.
    EnterState(std::make_unique<ScenarioUILockedState>(*this));
}

void ScenarioUIElement::SelectedScenario() {
    if (currentState_ != nullptr) currentState_->OnSelectedScenario();
}

void ScenarioUIElement::EnterState(std::unique_ptr<ScenarioUIState> state) {
    if (state == nullptr) return;
    // The state that calls this from its TrySwicthState is still running: keep it alive.
    if (currentState_ != nullptr) leftStates_.push_back(std::move(currentState_));
    currentState_ = std::move(state);
    // A nested EnterState moves currentState_ into leftStates_, so the entered state is reached
    // through its own pointer.
    ScenarioUIState* entered = currentState_.get();
    // True means a nested call has already set the look of the state that stayed; going on would
    // paint this state's look over it.
    if (entered->TrySwicthState()) return;
    SetDefaultLook();
    entered->SetupIcon();
}

void ScenarioUIElement::SetDefaultLook() {
    if (lockerIconObj != nullptr) lockerIconObj->SetActive(false);
    if (lvlIndexText != nullptr) lvlIndexText->GetObject().SetActive(true);
    if (starsDisplayer != nullptr) starsDisplayer->GetObject().SetActive(false);
    if (starTimesText != nullptr) starTimesText->GetObject().SetActive(starTimes_.has_value());
    const std::string& key = cachedInfo_.ScenarioNameKey();
    if (engine::Text* text = NameText()) {
        text->SetText(CommonExtensions::Localize(key));
        text->SetColor(scenarioNameColor);
    }
    if (scenarioName != nullptr) {
        // Undoes the switching off done by SetName, so an element that was locked shows its
        // localised name again.
        scenarioName->SetEnabled(true);
        scenarioName->SetLocalizedKey(key);
    }
}

void ScenarioUIElement::HideStarTimes() {
    if (starTimesText != nullptr) starTimesText->GetObject().SetActive(false);
}

void ScenarioUIElement::SetName(const std::string& name, const engine::Color& color) {
    // Switched off, the localised widget neither looks the name up nor replaces it when the
    // language changes.
    if (scenarioName != nullptr) scenarioName->SetEnabled(false);
    if (engine::Text* text = NameText()) {
        text->SetText(name);
        text->SetColor(color);
    }
}

engine::Text* ScenarioUIElement::NameText() const {
    if (scenarioName == nullptr) return nullptr;
    // Uses the bound text if there is one, else the text component on the same object.
    return scenarioName->text != nullptr ? scenarioName->text : scenarioName->GetComponent<engine::Text>();
}

}  // namespace Corvane::GUI::LvlSelect
