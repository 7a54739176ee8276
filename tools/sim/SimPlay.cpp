/*
 * Runs the headless player's two commands from parsed arguments to an exit code. Help and usage
 * errors end a command before any game starts. A play run then goes through SimGameRunner in this
 * process, while a campaign is handed to SimCampaign, whose own return value becomes the exit
 * code.
 */
#include "tools/sim/SimPlay.h"

#include <cstdio>

#include "services/MobileServicesManager.h"
#include "tools/sim/SimArguments.h"
#include "tools/sim/SimBattleResult.h"
#include "tools/sim/SimCampaign.h"
#include "tools/sim/SimGameRunner.h"

namespace sim {

namespace {

// Won and Lost share a code: it tells whether the battle ended, not who won it.
int ExitCodeFor(SimOutcome outcome) {
    switch (outcome) {
        case SimOutcome::Won:
        case SimOutcome::Lost: return kExitFinished;
        case SimOutcome::Unfinished: return kExitUnfinished;
        case SimOutcome::Failed: return kExitFailed;
    }
    // Reached only by a value outside the cases above; without a default label, compilers can warn
    // about a new enumerator.
    return kExitFailed;
}

void PrintUsageError(const char* command, const std::string& error, const std::string& usage) {
    std::fprintf(stderr, "corvane-sim %s: %s\n\n%s", command, error.c_str(), usage.c_str());
}

}  // namespace

int RunPlayCommand(const std::vector<std::string>& args) {
    const SimParsed<SimPlayOptions> parsed = SimArguments::ParsePlay(args);
    if (parsed.help) {
        std::fputs(SimArguments::PlayUsage().c_str(), stdout);
        return kExitFinished;
    }
    if (!parsed.options) {
        PrintUsageError("play", parsed.error, SimArguments::PlayUsage());
        return kExitUsage;
    }
    const SimPlayOptions& options = *parsed.options;
    // Set before Run(), inside which the game starts.
    MobileServicesManager::SetConsentWithoutWindowDefault(options.consentAccept);
    const SimBattleResult result = SimGameRunner(options).Run();
    if (result.outcome == SimOutcome::Failed) std::fprintf(stderr, "corvane-sim play: %s\n", result.error.c_str());
    // With --json a failed run still prints its result object to stdout; in text mode it leaves
    // only the stderr message.
    if (options.json) {
        std::printf("%s\n", result.ToJson().dump().c_str());
    } else if (result.outcome != SimOutcome::Failed) {
        std::fputs(result.ToText().c_str(), stdout);
    }
    std::fflush(stdout);
    return ExitCodeFor(result.outcome);
}

int RunCampaignCommand(const std::vector<std::string>& args, const std::string& selfExecutable) {
    const SimParsed<SimCampaignOptions> parsed = SimArguments::ParseCampaign(args);
    if (parsed.help) {
        std::fputs(SimArguments::CampaignUsage().c_str(), stdout);
        return kExitFinished;
    }
    if (!parsed.options) {
        PrintUsageError("campaign", parsed.error, SimArguments::CampaignUsage());
        return kExitUsage;
    }
    return SimCampaign(*parsed.options, selfExecutable).Run();
}

}  // namespace sim
