#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Subscription.h"

class ScenariosManager;

// Tells the player why a scenario they started does not open (a damaged or oversized map, a
// battle that could never end): the refusal leaves the current screen as it was, so without a
// word the tap would seem lost.
class ScenarioRefusedNotice : public engine::Behaviour {
public:
    static constexpr const char* kTitleKey = "GUI_SCENARIO_REFUSED_TITLE";
    static constexpr const char* kInfoKey = "GUI_SCENARIO_REFUSED_INFO";
    // Characters a line of the notice's detail holds.
    static constexpr std::size_t kDetailLineLength = 48;

    // The notice's template.
    std::string noticePopUp;

    // Each path of the text cut to its last folder and name.
    static std::string ShortenPaths(const std::string& text);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnScenarioRefused(const std::string& why);

    engine::Subscription OnScenarioRefused_;
};
