/*
 * Registers a console tool's commands in one table, then lets that table run the arguments and
 * supply the exit status; two commands wrap the battle runner, three come ready-made from
 * ScenarioCommands.
 */
#include <ostream>
#include <string>
#include <vector>

#include "tools/authoring/ScenarioCommands.h"
#include "tools/sim/SimCommandLine.h"
#include "tools/sim/SimPlay.h"

int main(int argc, char** argv) {
    SimCommandLine commands;
    // The battle runner prints its results itself, so the stream is not used.
    commands.Add({"play", "<scenario folder> [options]", "plays a battle with computer sides and prints the result", 1,
                  SimCommandLine::kAnyCount, [](const std::vector<std::string>& arguments, std::ostream&) {
                      return sim::RunPlayCommand(arguments);
                  }});
    commands.Add({"campaign", "[options]", "plays every official scenario in campaign order", 0,
                  SimCommandLine::kAnyCount, [](const std::vector<std::string>& arguments, std::ostream&) {
                      // On Linux this path leads to the running executable itself, so it holds
                      // whatever name or working directory the tool was started with.
                      return sim::RunCampaignCommand(arguments, "/proc/self/exe");
                  }});
    commands.Add(ScenarioCommands::Pack());
    commands.Add(ScenarioCommands::Validate());
    commands.Add(ScenarioCommands::Author());
    return commands.Run(argc, argv);
}
