#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "flow/ScenarioStarTimes.h"
#include "scenarios/ScenarioInfo.h"
#include "ui/framework/LocalizedText.h"
#include "ui/menu/ScenarioUIState.h"
#include "ui/popups/IScenarioSelectListener.h"
#include "ui/popups/StarsDisplayElement.h"

namespace Corvane::GUI::LvlSelect {

// One scenario button of the level select: a round node with the scenario's number (or a
// locker), the stars won under it and the scenario's name. Its state decides the look and what
// a tap does. Widgets, colours and sprites are settings of the template.
class ScenarioUIElement : public engine::Behaviour {
public:
    LocalizedText* scenarioName = nullptr;
    engine::Text* lvlIndexText = nullptr;
    engine::Object* lockerIconObj = nullptr;
    StarsDisplayElement* starsDisplayer = nullptr;
    engine::Image* outlineImg = nullptr;
    engine::Image* mainImg = nullptr;
    // The tapped surface.
    engine::Button* button = nullptr;
    // The scenario's three star times under its name, shown once it is open, so the player
    // knows the goals before playing.
    engine::Text* starTimesText = nullptr;

    engine::Color outlineAvailableColor = engine::Color::White();
    engine::Color outlineLockedColor = engine::Color::White();
    engine::Color outlineSavedColor = engine::Color::White();
    engine::Color scenarioNameColor = engine::Color::White();
    std::string availableLvlSprite;
    std::string savedLvlSprite;
    std::string lockedLvlSprite;

    const ScenarioInfo& CachedInfo() const { return cachedInfo_; }
    IScenarioSelectListener* Listener() const { return listener_; }
    ScenarioUIState* CurrentState() const { return currentState_.get(); }

    // Shows the order number and the name key, then enters the locked state, which moves on
    // as far as the player's record allows.
    void SetInfo(const ScenarioInfo& scenarioInfo, IScenarioSelectListener* listener);
    void SelectedScenario();

    // Makes `state` current and runs its TrySwicthState; when it stays, the default look and
    // then the state's own look are set.
    void EnterState(std::unique_ptr<ScenarioUIState> state);
    // Locker hidden, number shown, stars hidden, the localised name in scenarioNameColor.
    void SetDefaultLook();
    // Hides the star times (a locked scenario keeps its goals to itself).
    void HideStarTimes();
    const std::optional<ScenarioStarTimes>& StarTimes() const { return starTimes_; }
    // A fixed name that no change of language replaces.
    void SetName(const std::string& name, const engine::Color& color);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Text* NameText() const;

    ScenarioInfo cachedInfo_;
    IScenarioSelectListener* listener_ = nullptr;
    std::optional<ScenarioStarTimes> starTimes_;
    std::unique_ptr<ScenarioUIState> currentState_;
    // States left while a chain of moves still runs inside them; dropped at the next SetInfo.
    std::vector<std::unique_ptr<ScenarioUIState>> leftStates_;
    engine::Subscription buttonClick_;
};

}  // namespace Corvane::GUI::LvlSelect
