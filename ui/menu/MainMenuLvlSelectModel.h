#pragma once

#include <vector>

#include "scenarios/ScenarioInfo.h"
#include "ui/framework/UIModel.h"

namespace Corvane::GUI::LvlSelect {

// What the level select shows: the scenario catalogue in campaign order and where the player
// stands in it.
class MainMenuLvlSelectModel : public UIModel {
public:
    const std::vector<ScenarioInfo>& Scenarios() const;
    // The catalogue position of the first scenario the player has not finished; the last one
    // when every scenario is finished, -1 for an empty catalogue.
    int FirstUnfinishedScenarioIndex() const;
};

}  // namespace Corvane::GUI::LvlSelect
