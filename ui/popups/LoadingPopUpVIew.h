#pragma once

#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "flow/ScenarioStarTimes.h"
#include "scenarios/ScenarioInfo.h"
#include "ui/popups/PopUpView.h"

// The loading pop-up's bar: a filled image, empty when the pop-up starts and full when it
// closes. On the way into a battle it also names the scenario (its number and name) and its
// three star times, so the player knows the goals while the battle loads.
class LoadingPopUpVIew : public PopUpView {
public:
    static constexpr const char* kNumberKey = "GUI_SCENARIO_NUMBER";
    static constexpr const char* kStarTimesKey = "GUI_STAR_TIMES";

    engine::Image* fillBar = nullptr;
    // Darkened further while a scenario is named, so its texts stand clear of the scene behind.
    engine::Image* backdrop = nullptr;
    engine::Color scenarioBackdropColor = engine::Color::White();
    // Holds the texts below; hidden while no scenario is on its way (the main menu loads).
    engine::Object* scenarioInfoRoot = nullptr;
    engine::Text* scenarioNumberText = nullptr;
    engine::Text* scenarioNameText = nullptr;
    engine::Text* starTimesLabelText = nullptr;
    engine::Text* starTimesText = nullptr;

    void Initialize() override { SetFill(0.0f); }
    void ClosePopUp() override { SetFill(1.0f); }
    void SetFill(float amount) {
        if (fillBar != nullptr) fillBar->SetFillAmount(amount);
    }
    // "Scenario 3", its localised name, and the star times when they are known.
    void ShowScenario(const ScenarioInfo& scenario, const std::optional<ScenarioStarTimes>& starTimes);
    void HideScenario();
};
