#pragma once

#include <string>
#include <vector>

// The "play" and "campaign" commands of the headless player (corvane-sim). Each takes the
// arguments after the command's name, prints to stdout (the result) and stderr (messages,
// the progress bar on a terminal) and returns the process's exit code (sim::SimExitCode).
namespace sim {

// play <catalogue folder name or folder path> [--seed N] [--player ai|idle] [--max-minutes M]
//      [--json] [--keep-data] [--verbose] [--log FILE]
int RunPlayCommand(const std::vector<std::string>& args);

// campaign [--jobs N] [--seed N] [--max-minutes M] [--json]; the children are
// `selfExecutable play ...`, so selfExecutable must be the headless player itself (a path, or
// a name looked up in PATH).
int RunCampaignCommand(const std::vector<std::string>& args, const std::string& selfExecutable);

}  // namespace sim
