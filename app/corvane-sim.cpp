#include "devtools/ScenarioCommands.h"
#include "devtools/SimCommandLine.h"

int main(int argc, char** argv) {
    SimCommandLine commands;
    // The battle runner's two commands; their handlers join the table with the runner.
    commands.Add({"play", "<scenario folder> [options]", "plays a battle with computer sides and prints the result", 1,
                  SimCommandLine::kAnyCount, nullptr});
    commands.Add({"campaign", "[options]", "plays every official scenario in campaign order", 0,
                  SimCommandLine::kAnyCount, nullptr});
    commands.Add(ScenarioCommands::Pack());
    commands.Add(ScenarioCommands::Validate());
    commands.Add(ScenarioCommands::Author());
    return commands.Run(argc, argv);
}
