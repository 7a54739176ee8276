#pragma once

#include <string_view>

// After a battle: the scenario after the one just played, or the main menu when it was the last.
// `caller` names who asks, for the error line when there is no game manager.
void LoadNextScenarioOrMenu(std::string_view caller);
