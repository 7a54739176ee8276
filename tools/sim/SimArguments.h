#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// What the headless player's commands return to the shell.
enum SimExitCode : int {
    kExitFinished = 0,    // play: the battle ended (won or lost); campaign: every scenario won
    kExitFailed = 1,      // play: the game or the scenario could not be loaded; campaign: not all won
    kExitUsage = 2,       // bad arguments
    kExitUnfinished = 3,  // play: the battle-time limit came first
};

enum class SimPlayerMode { AI, Idle };

std::string_view ToString(SimPlayerMode mode);

struct SimPlayOptions {
    static constexpr std::uint32_t kDefaultSeed = 1;
    static constexpr float kDefaultMaxMinutes = 30.0f;

    // A catalogue folder name, or a scenario folder's path (anything with a "/", or "." and "..").
    std::string scenario;
    std::uint32_t seed = kDefaultSeed;
    SimPlayerMode player = SimPlayerMode::AI;
    float maxMinutes = kDefaultMaxMinutes;
    bool json = false;
    // Play in the normal data and config folders instead of fresh temporary ones.
    bool keepData = false;
    // The whole debug log on stderr; otherwise only its errors.
    bool verbose = false;
    // Where the debug log is also written; none for no file.
    std::string logFile;
    // The consent answer the services give without a dialog.
    bool consentAccept = true;
};

struct SimCampaignOptions {
    // At most this many children at once; 0 means one per hardware thread.
    unsigned jobs = 0;
    std::uint32_t seed = SimPlayOptions::kDefaultSeed;
    float maxMinutes = SimPlayOptions::kDefaultMaxMinutes;
    bool json = false;
};

// The parsed arguments of one command, or why they were refused, or a request for the help text.
template <class Options>
struct SimParsed {
    std::optional<Options> options;
    std::string error;
    bool help = false;
};

// Argument parsing of the "play" and "campaign" commands. Arguments are those after the
// command's name; options take their value as the next argument or after "=".
class SimArguments {
public:
    static SimParsed<SimPlayOptions> ParsePlay(const std::vector<std::string>& args);
    static SimParsed<SimCampaignOptions> ParseCampaign(const std::vector<std::string>& args);

    static std::string PlayUsage();
    static std::string CampaignUsage();

    // Whether a scenario argument names a folder by path rather than a catalogue folder name.
    static bool IsScenarioPath(std::string_view scenario);
};

}  // namespace sim
