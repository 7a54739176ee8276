#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/sim/SimPlay.h"

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// A stand-in child for the campaign's tests: instead of playing, it reports as its result's
// error what it was given: its arguments, its folders and whether its scenario's folder is
// in its own scenarios root.
int ReportGivenFolders(const std::vector<std::string>& args) {
    const std::string dataHome = Variable("CORVANE_DATA_HOME");
    const std::string folder = args.empty() ? std::string() : args.front();
    std::error_code error;
    const nlohmann::json given = {
        {"args", args},
        {"dataHome", dataHome},
        {"configHome", Variable("CORVANE_CONFIG_HOME")},
        {"scenarioSeeded",
         std::filesystem::is_directory(std::filesystem::path(dataHome) / "Scenarios" / folder, error)}};
    const nlohmann::json result = {{"scenario", folder}, {"result", "failed"}, {"error", given.dump()}};
    std::printf("%s\n", result.dump().c_str());
    return 1;
}

}  // namespace

// The test binary doubles as the headless player: started with "play" or "campaign" it runs
// that command, as corvane-sim does, so the tests can start it as a child (and the campaign can
// start its own children) without another executable.
int main(int argc, char** argv) {
    if (argc >= 2) {
        const std::string_view command = argv[1];
        const std::vector<std::string> args(argv + 2, argv + argc);
        if (command == "play" && !Variable("CORVANE_SIM_TEST_REPORT_FOLDERS").empty()) return ReportGivenFolders(args);
        if (command == "play") return sim::RunPlayCommand(args);
        if (command == "campaign") {
            std::error_code error;
            const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
            return sim::RunCampaignCommand(args, error ? std::string(argv[0]) : self.string());
        }
    }
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
