/*
 * Fills in the scenario part of the loading pop-up from the scenario and its optional star times.
 * Each widget is checked on its own, so a layout without one of them still shows the rest.
 */
#include "ui/popups/LoadingPopUpVIew.h"

#include <string>

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "engine/core/Debug.h"
#include "ui/popups/MainMenuScenarioElement.h"

namespace {

std::string LoadingNumberLabel(int orderNo) {
    const std::string pattern = CommonExtensions::Localize(LoadingPopUpVIew::kNumberKey);
    try {
        // The pattern comes from the localised texts, so it can be checked only at run time. A
        // malformed one throws, and the bare number is shown in its place.
        return fmt::format(fmt::runtime(pattern), orderNo);
    } catch (const fmt::format_error&) {
        engine::Debug::LogWarning(
            fmt::format("LoadingPopUpVIew: the text of {0} is not a format", LoadingPopUpVIew::kNumberKey));
        return std::to_string(orderNo);
    }
}

}  // namespace

void LoadingPopUpVIew::ShowScenario(const ScenarioInfo& scenario, const std::optional<ScenarioStarTimes>& starTimes) {
    if (scenarioInfoRoot != nullptr) scenarioInfoRoot->SetActive(true);
    if (backdrop != nullptr) backdrop->SetColor(scenarioBackdropColor);
    if (scenarioNumberText != nullptr) scenarioNumberText->SetText(LoadingNumberLabel(scenario.OrderNo()));
    if (scenarioNameText != nullptr) {
        std::string name = CommonExtensions::Localize(scenario.ScenarioNameKey());
        // An empty result or the key itself counts as no translation; the directory name, made
        // readable, then stands in for the name.
        if (name.empty() || name == scenario.ScenarioNameKey()) {
            name = MainMenuScenarioElement::ReadableDirectoryName(scenario.ScenarioDirectoryName());
        }
        scenarioNameText->SetText(name);
    }
    if (starTimesLabelText != nullptr) {
        // The label and the times are switched on and off together, so no heading stands over
        // missing times.
        starTimesLabelText->GetObject().SetActive(starTimes.has_value());
        starTimesLabelText->SetText(CommonExtensions::Localize(kStarTimesKey));
    }
    if (starTimesText != nullptr) {
        starTimesText->GetObject().SetActive(starTimes.has_value());
        starTimesText->SetText(starTimes ? starTimes->ToText() : std::string());
    }
}

void LoadingPopUpVIew::HideScenario() {
    if (scenarioInfoRoot != nullptr) scenarioInfoRoot->SetActive(false);
}
