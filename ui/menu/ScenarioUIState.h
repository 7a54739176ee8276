#pragma once

#include <string>

#include "progression/PlayerWallet.h"

namespace Corvane::GUI::LvlSelect {

class ScenarioUIElement;

// What a scenario button of the level select is in: it decides whether the button moves on to
// another state, sets the button's own look on top of the default one, and acts on a tap.
class ScenarioUIState {
public:
    explicit ScenarioUIState(ScenarioUIElement& context) : context_(&context) {}
    virtual ~ScenarioUIState() = default;
    ScenarioUIState(const ScenarioUIState&) = delete;
    ScenarioUIState& operator=(const ScenarioUIState&) = delete;

    ScenarioUIElement& Context() const { return *context_; }

    // True when the element has been put in another state.
    virtual bool TrySwicthState() { return false; }
    virtual void SetupIcon() {}
    virtual void OnSelectedScenario() {}

protected:
    // The player's wallet, or none without a player manager.
    static const PlayerData::PlayerWallet* Wallet();
    // Loads the element's scenario as a new battle.
    void StartScenario() const;
    static void LoadScenario(const std::string& directory);

private:
    ScenarioUIElement* context_;
};

}  // namespace Corvane::GUI::LvlSelect
