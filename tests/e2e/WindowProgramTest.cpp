/*
 * Runs the built game as a child process and judges it from outside: by its exit code, its printed
 * output and the files it leaves in its home folder. The tests pass command-line options and
 * choose through environment variables which video driver SDL gets, so those variables must be in
 * place before the command starts. Most runs go through RunWindowGame; the test of an unanswered
 * display builds its own environment. The screenshot run is checked by reading the size back from
 * the PNG it wrote.
 */
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "e2e/GameProgram.h"

#include "engine/files/Folders.h"
#include "support/CommandRun.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

using ProgramRun = CommandRun;

#if defined(__SANITIZE_ADDRESS__)
// A constant rather than a macro test at each use, so the branches below compile in both kinds of
// build.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// With `offscreen` the program draws offscreen; without it there is no display at all.
ProgramRun RunWindowGame(const fs::path& home, const std::string& arguments, bool offscreen = true) {
    // The child inherits these variables, so this object stays in scope until RunCommand has
    // returned.
    ScopedEnvironment environment;
    environment.Set("CORVANE_DATA_HOME", home.string());
    environment.Set("CORVANE_CONFIG_HOME", (home / "config").string());
    // Tested before kSanitized, so a run without a display is never given a driver.
    // SDL_VIDEODRIVER is cleared too, since a value inherited from the caller's shell would choose
    // a driver even with no display.
    if (!offscreen) {
        environment.Unset("DISPLAY");
        environment.Unset("WAYLAND_DISPLAY");
        environment.Unset("SDL_VIDEODRIVER");
    } else if (kSanitized) {
        // Mesa's OpenGL drivers keep memory past their unloading, which the leak checker reports.
        environment.Set("SDL_VIDEODRIVER", "dummy");
        environment.Set("SDL_RENDER_DRIVER", "software");
    } else {
        environment.Set("SDL_VIDEODRIVER", "offscreen");
    }
    // Quotes keep a binary path with spaces as one word, while the arguments are left for the
    // shell to split, so callers quote their own paths. Joining stderr to stdout lets a test
    // search both in one string.
    const std::string command = "'" + e2e::GameBinary().string() + "' " + arguments + " 2>&1";
    return RunCommand(command);
}

// Width and height from a PNG's header, none when the file is not a PNG.
std::optional<std::pair<std::uint32_t, std::uint32_t>> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Eight signature bytes, the first chunk's length and type at four bytes each, then width at
    // offset 16 and height at offset 20.
    unsigned char header[24] = {};
    // A missing file and one shorter than 24 bytes both end here, because the read fails.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; ++i) {
        if (header[i] != signature[i]) return std::nullopt;
    }
    // PNG numbers are big-endian: the bytes 00 00 01 E0 give 256 + 224 = 480. Each byte is widened
    // to unsigned before its shift, so a high bit never lands in a signed int's sign.
    auto word = [&header](int at) {
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
               (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
    };
    return std::pair{word(16), word(20)};
}

class WindowProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test's body, so no command runs
        // without a binary.
        if (!fs::exists(e2e::GameBinary())) GTEST_FAIL() << "no game binary at " << e2e::GameBinary();
    }
    // GoogleTest builds a new fixture for each test, so runs share a home only within one test.
    ScratchFolder home_;
};

TEST_F(WindowProgramTest, AScreenshotRunWritesAPngOfTheAskedSize) {
    const fs::path shot = home_ / "shot.png";
    const ProgramRun run =
        RunWindowGame(home_.Path(), "--screenshot '" + shot.string() + "' --seconds 0.5 --size 480x270");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const auto size = PngSize(shot);
    // Fatal, because the lines after it dereference the optional.
    ASSERT_TRUE(size.has_value()) << run.output;
    EXPECT_EQ(size->first, 480u);
    EXPECT_EQ(size->second, 270u);
}

TEST_F(WindowProgramTest, WithoutADisplayTheGameSaysSoAndRunsHeadless) {
    const ProgramRun run = RunWindowGame(home_.Path(), "--exit-after-menu", false);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("corvane: no display available; running headless (use --headless to choose this)\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Scene: MAIN_MENU\n"), std::string::npos) << run.output;
}

// RunWindowGame would not do here: it either removes DISPLAY or forces a driver, and SDL would
// then not try the display named below.
TEST_F(WindowProgramTest, ADisplayThatDoesNotAnswerIsRetriedAndThenNamedAsShowingNoWindow) {
    ScopedEnvironment environment;
    environment.Set("CORVANE_DATA_HOME", home_.Path().string());
    environment.Set("CORVANE_CONFIG_HOME", (home_ / "config").string());
    // No X server listens on this display, so SDL falls back on its offscreen driver.
    environment.Set("DISPLAY", ":87");
    environment.Unset("WAYLAND_DISPLAY");
    environment.Unset("SDL_VIDEODRIVER");
    if (kSanitized) {
        // The offscreen window SDL falls back on loads Mesa and D-Bus, whose modules keep memory
        // past their unloading; the game's own leaks are checked by the other runs.
        environment.Set("SDL_RENDER_DRIVER", "software");
        const char* options = std::getenv("ASAN_OPTIONS");
        // Appended last because a later setting overrides an earlier one, so the caller's other
        // options are kept.
        environment.Set("ASAN_OPTIONS", std::string(options != nullptr ? options : "") + ":detect_leaks=0");
    }
    const ProgramRun run = RunCommand("'" + e2e::GameBinary().string() + "' --exit-after-menu 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("trying SDL's \"x11\" driver by name"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("corvane: no visible window could be opened on the display :87 ("), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Scene: MAIN_MENU\n"), std::string::npos) << run.output;
}

TEST_F(WindowProgramTest, HelpListsTheOptionsAndUnknownOptionsAreRefused) {
    const ProgramRun help = RunWindowGame(home_.Path(), "--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--headless", "--screenshot", "--seconds", "--size", "--scenario", "--verbose", "--help"}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
    const struct {
        const char* arguments;
        const char* reason;
    } refused[] = {
        {"--bogus", "unknown option --bogus"},
        {"--size 12by34", "bad window size"},
        {"--screenshot", "needs a value"},
    };
    // The help run and these runs share one home, so the log check also fails if an earlier run in
    // this test left a log.
    for (const auto& bad : refused) {
        SCOPED_TRACE(bad.arguments);
        const ProgramRun run = RunWindowGame(home_.Path(), bad.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find(bad.reason), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("Usage: corvane"), std::string::npos) << run.output;
        // Refused before starting: nothing written to the data folder.
        EXPECT_FALSE(fs::exists(home_ / "corvane.log"));
    }
}

}  // namespace
