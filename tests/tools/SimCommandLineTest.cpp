/*
 * Tests command dispatch at two levels: a small in-process table with one working and one unbuilt
 * command, and the real corvane-sim binary run through a shell pipe. Run returns the exit code and
 * writes to separate output and error streams, so the table cases check where a message lands as
 * well as its text. Usage mistakes give 2, while help and a completed command give 0.
 */
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/Folders.h"
#include "tools/sim/SimCommandLine.h"

namespace {

// The handler keeps a reference to received, so that vector must outlive the returned table. The
// two numbers are the least and most arguments: echo takes one or two, so zero or three print its
// usage.
SimCommandLine EchoTable(std::vector<std::string>& received) {
    SimCommandLine commands;
    commands.Add({"later", "<x>", "is listed but not built", 1, 1, nullptr});
    commands.Add({"echo", "<a> [b]", "prints its arguments", 1, 2,
                  [&received](const std::vector<std::string>& arguments, std::ostream& out) {
                      received = arguments;
                      out << "echoed\n";
                      return 0;
                  }});
    return commands;
}

TEST(SimCommandLineTest, TheFirstArgumentPicksTheCommandAndAnythingElsePrintsTheUsage) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        const char* out;
        const char* err;
    };
    const std::vector<Case> cases = {
        {{}, 2, "", "usage: corvane-sim <command>"},
        {{"frobnicate"}, 2, "", "unknown command \"frobnicate\""},
        {{"echo"}, 2, "", "usage: corvane-sim echo <a> [b]"},
        {{"echo", "1", "2", "3"}, 2, "", "usage: corvane-sim echo <a> [b]"},
        {{"later", "x"}, 2, "", "\"later\" is not part of this build yet"},
        {{"help"}, 0, "  echo <a> [b]  prints its arguments", ""},
        {{"echo", "1", "2"}, 0, "echoed", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? std::string("no arguments") : c.arguments.front());
        std::vector<std::string> received;
        const SimCommandLine commands = EchoTable(received);
        std::ostringstream out, err;
        EXPECT_EQ(commands.Run(c.arguments, out, err), c.exitCode);
        EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
        EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
        if (err.str().find("usage: corvane-sim <command>") != std::string::npos) {
            EXPECT_NE(err.str().find("later <x>"), std::string::npos) << "the usage lists every command";
        }
    }
    std::vector<std::string> received;
    std::ostringstream out, err;
    EchoTable(received).Run({"echo", "a", "b"}, out, err);
    EXPECT_EQ(received, (std::vector<std::string>{"a", "b"}));
}

// The real binary: an unknown command lists every command the tool has or will have.
TEST(SimCommandLineTest, TheToolListsItsCommandsAndExitsTwoOnAnUnknownOne) {
    const auto binary = engine::Folders::ExecutableDirectory().parent_path() / "app" / "corvane-sim";
    // popen captures standard output only, so 2>&1 brings in what the tool writes to standard
    // error.
    FILE* pipe = ::popen((binary.string() + " frobnicate 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
    const int status = ::pclose(pipe);
    // pclose returns a wait status, and WEXITSTATUS has a meaning only once WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 2) << output;
    // The newline and two spaces tie each name to the start of a usage line, and the trailing
    // space rules out a longer name.
    for (const char* command : {"\n  play ", "\n  campaign ", "\n  pack ", "\n  validate ", "\n  author "}) {
        EXPECT_NE(output.find(command), std::string::npos) << command << " missing from\n" << output;
    }
}

}  // namespace
