#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "scenarios/ScenarioInfo.h"
#include "ui/menu/ScenarioUIElement.h"
#include "ui/popups/IScenarioSelectListener.h"

namespace Corvane::GUI::LvlSelect {

// One row of the level select's path: it holds one scenario button and shifts it sideways by
// an amount that depends only on the scenario's name key, so the path winds the same way on
// every visit.
class ScenarioUIRow : public engine::Behaviour {
public:
    struct IntVector2 {
        int x = 0;
        int y = 0;
    };

    ScenarioUIElement* scenarioElement = nullptr;
    // Room kept free at the row's sides, in reference pixels: x is the whole width the shift
    // never uses (both sides together).
    IntVector2 shiftMargin;

    void SetInfo(const ScenarioInfo& scenarioInfo, IScenarioSelectListener* listener);
    void RefreshScenarioElementPosition();

    // h = h * 33 + c over the key's UTF-16 code units (32-bit, wrapping); the remainder of h
    // divided by 100 keeps h's sign, so the share lies between -100 and 100.
    static float ShiftShare(std::string_view nameKey);
    // The element's x in the row: (rowWidth - marginX) * 0.5 * share * 0.01.
    static float ElementShift(std::string_view nameKey, float rowWidth, int marginX);
};

}  // namespace Corvane::GUI::LvlSelect
