#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "scenarios/ScenarioInfo.h"
#include "ui/IScenarioSelectListener.h"

// One entry of the scenario list: the scenario's number and name, the stars the player won on
// it, and a tap that hands the scenario to the listener. The name follows changes of language.
#include "content/LanguageManager.h"

class MainMenuScenarioElement : public engine::Behaviour {
public:
    engine::Text* scenarioName = nullptr;
    engine::Text* starsText = nullptr;
    engine::Button* button = nullptr;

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

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ScenarioInfo cachedInfo_;
    IScenarioSelectListener* listener_ = nullptr;
    engine::Ref<LanguageManager> languageSource_;
};
