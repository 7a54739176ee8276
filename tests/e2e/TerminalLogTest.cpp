/*
 * Compares what the game prints to the terminal with what it writes to its log file. StartToMenu
 * runs it with stderr sent to a file and brings the log lines into the console's form, so that
 * both lists can be compared as text. Without --verbose, stderr may hold only warnings and errors;
 * with it, stderr must equal the log. The last test looks for the version lines on a first and a
 * second start.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/GameProgram.h"

#include "common/BuildVersionSettings.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/files/Folders.h"
#include "support/CommandRun.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty list, so callers that need lines have to check for
// them.
std::vector<std::string> TerminalLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

bool IsWarningOrError(const std::string& line) {
    return line.starts_with("[warning] ") || line.starts_with("[error] ");
}

struct TerminalRun {
    CommandRun run;
    std::vector<std::string> stderrLines;
    // The log file's lines as a console without colours shows them.
    std::vector<std::string> logLines;
};

// A first start to the main menu on fresh folders; stderr and the log file are read apart.
TerminalRun StartToMenu(const fs::path& home, const std::string& extra) {
    ScopedEnvironment environment;
    environment.Set("CORVANE_DATA_HOME", home.string());
    environment.Set("CORVANE_CONFIG_HOME", (home / "config").string());
    const fs::path errors = home / "stderr.txt";
    TerminalRun result;
    // Standard output comes back in run.output while stderr goes to its own file, which keeps the
    // two streams apart. The extra options stand before the redirection.
    result.run = RunCommand("'" + e2e::GameBinary().string() + "' --headless --exit-after-menu " + extra + " 2>'" +
                            errors.string() + "'");
    result.stderrLines = TerminalLines(errors);
    for (const std::string& line : TerminalLines(home / "corvane.log")) {
        // Uses the game's own conversion, with colours off, so that a log line can match its
        // stderr line exactly.
        result.logLines.push_back(engine::Debug::ToConsoleText(line, false));
    }
    return result;
}

class TerminalLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(e2e::GameBinary())) GTEST_FAIL() << "no game binary at " << e2e::GameBinary();
    }
    ScratchFolder home_;
};

TEST_F(TerminalLogTest, WithoutVerboseTheTerminalShowsOnlyWarningsAndErrorsAndTheFileKeepsEveryLine) {
    const TerminalRun start = StartToMenu(home_.Path(), "");
    ASSERT_EQ(start.run.exitCode, 0) << start.run.output;
    // An empty stderr passes too, as a run without warnings is fine.
    for (const std::string& line : start.stderrLines) {
        EXPECT_TRUE(IsWarningOrError(line)) << "a developer line on the terminal: " << line;
    }
    int infoLines = 0;
    // Counts the lines that are neither warning nor error. Those are the ones kept off the
    // terminal, so they have to turn up in the file.
    for (const std::string& line : start.logLines) infoLines += IsWarningOrError(line) ? 0 : 1;
    EXPECT_GT(infoLines, 10) << "the log file lost the developer lines";
    // What the player asked for stays on stdout.
    EXPECT_NE(start.run.output.find("Scene: MAIN_MENU\n"), std::string::npos) << start.run.output;
}

TEST_F(TerminalLogTest, VerboseShowsEveryLineOfTheLogFileInOrder) {
    const TerminalRun start = StartToMenu(home_.Path(), "--verbose");
    ASSERT_EQ(start.run.exitCode, 0) << start.run.output;
    // Two empty lists would be equal and let the next check pass without proving anything.
    ASSERT_FALSE(start.logLines.empty());
    // Comparing the whole lists checks number, order and text of the lines together.
    EXPECT_EQ(start.stderrLines, start.logLines);
}

TEST_F(TerminalLogTest, TheVersionLinesNameTheRunningVersions) {
    const BuildVersionSettings* build = BuildVersionSettings::Instance();
    ASSERT_NE(build, nullptr);
    const std::string app = "APP_V: " + std::string(engine::AppInfo::Version());
    // The label is spelled as the log line has it. Correcting it only here would stop the match.
    const std::string buildLine = "BUID_V: " + build->BuildVersion();
    // The second start finds the folders already in use, and must log the versions just the same.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first start" : "second start");
        const TerminalRun start = StartToMenu(home_.Path(), "");
        ASSERT_EQ(start.run.exitCode, 0) << start.run.output;
        int found = 0;
        for (const std::string& line : start.logLines) {
            if (line.starts_with(app) || line.starts_with(buildLine)) ++found;
        }
        EXPECT_GE(found, 2) << "the log file has no version lines with the versions";
        // Empties the log, since the lines of the first start would otherwise satisfy the check
        // for the second.
        std::ofstream(home_ / "corvane.log", std::ios::trunc).flush();
    }
}

}  // namespace
