#pragma once

#include "tools/sim/SimCommandLine.h"

// The scenario-folder commands of corvane-sim:
//   author <layout.json> <scenario folder>   writes the scenario's memento files from a layout
//   pack <folder> <zip>                       zips a scenarios root into a package
//   validate <scenario folder>...             reports every problem of each folder
// Each exits 0 on success and 1 on failure (with the reasons on the log or in the report).
class ScenarioCommands {
public:
    static SimCommandLine::Command Author();
    static SimCommandLine::Command Pack();
    static SimCommandLine::Command Validate();
};
