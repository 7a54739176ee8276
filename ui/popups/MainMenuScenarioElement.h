#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "scenarios/ScenarioInfo.h"
#include "ui/popups/IScenarioSelectListener.h"

// One entry of the scenario list: the scenario's number and name, the stars the player won on
// it, and a tap that hands the scenario to the listener. The name follows changes of language.
// A scenario the player has not opened yet shows as the level select shows it: "???" for the
// name, a locker in place of the stars, greyed; a tap on it does nothing.
#include "content/LanguageManager.h"

class MainMenuScenarioElement : public engine::Behaviour {
public:
    engine::Text* scenarioName = nullptr;
    engine::Text* starsText = nullptr;
    engine::Button* button = nullptr;
    // The entry's own background, greyed while locked; the locker shown in place of the stars.
    engine::Image* background = nullptr;
    engine::Object* lockerIconObj = nullptr;
    engine::Color lockedTextColor = engine::Color::White();
    engine::Color lockedBackgroundColor = engine::Color::White();

    bool IsLocked() const { return locked_; }

    const ScenarioInfo& CachedInfo() const { return cachedInfo_; }
    IScenarioSelectListener* Listener() const { return listener_; }

    void SetInfo(const ScenarioInfo& scenarioInfo, IScenarioSelectListener* listener);
    void SelectedScenario();
    void RefreshName();

    // "3. Scenario 03": the order number and the localised name, or the folder name made
    // readable while the name key has no text.
    static std::string LabelFor(const ScenarioInfo& scenarioInfo);
    // "Scenario03" -> "Scenario 03", "deep_space" -> "deep space".
    static std::string ReadableDirectoryName(const std::string& directoryName);
    // Filled stars for the stars won, hollow ones up to three ("★★☆"); empty for a scenario
    // the player has not finished.
    static std::string StarsFor(int scenarioId);
    // Open as on the level select: order number 1 always, any other once the scenario before it
    // is finished; without a player record only the first.
    static bool IsOpen(const ScenarioInfo& scenarioInfo);
    // "12. ???": a locked scenario keeps its number and hides its name.
    static std::string LockedLabelFor(const ScenarioInfo& scenarioInfo);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ScenarioInfo cachedInfo_;
    IScenarioSelectListener* listener_ = nullptr;
    bool locked_ = false;
    // The looks the template gave, put back when an entry is reused for an open scenario.
    std::optional<engine::Color> openTextColor_;
    std::optional<engine::Color> openBackgroundColor_;
    engine::Subscription buttonClick_;
    engine::Subscription languageChange_;
};
