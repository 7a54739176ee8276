/*
 * Starts the built game as a separate process and searches its output, to check when the cheats
 * menu is present and that the help mentions it. Both menu runs go through RunGameToMenuWith,
 * which gives each its own data and config folders by environment variables. The help run needs no
 * folders.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "e2e/GameProgram.h"

#include "devtools/KAPCheatsBuild.h"
#include "support/CommandRun.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

// `corvane --headless --exit-after-menu` with the given options, on a data folder of its own.
CommandRun RunGameToMenuWith(const std::string& options) {
    ScratchFolder folder;
    ScopedEnvironment environment;
    environment.Set("CORVANE_DATA_HOME", (folder.Path() / "data").string());
    environment.Set("CORVANE_CONFIG_HOME", (folder.Path() / "config").string());
    // The quotes keep a path with spaces in one piece for the shell. Dropping stderr leaves the
    // game's standard output to search.
    return RunCommand("'" + e2e::GameBinary().string() + "' --headless --exit-after-menu " + options + " 2>/dev/null");
}

TEST(CheatsOptionTest, TheCheatsMenuIsThereOnlyWithTheOptionOrInADebugBuild) {
    const CommandRun plain = RunGameToMenuWith("");
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    // Asserted first, because a missing cheats line means something only if the game really
    // reached the menu.
    ASSERT_NE(plain.output.find("Scene: MAIN_MENU"), std::string::npos) << plain.output;
    // Without the option only a debug build has the menu.
    EXPECT_EQ(plain.output.find("Cheats menu: present") != std::string::npos, KAPCheatsBuild::IsCheatsBuild())
        << plain.output;
    const CommandRun cheats = RunGameToMenuWith("--cheats");
    ASSERT_EQ(cheats.exitCode, 0) << cheats.output;
    EXPECT_NE(cheats.output.find("Cheats menu: present"), std::string::npos) << cheats.output;
}

TEST(CheatsOptionTest, TheHelpNamesTheOption) {
    const CommandRun help = RunCommand("'" + e2e::GameBinary().string() + "' --help");
    EXPECT_NE(help.output.find("--cheats"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("F2"), std::string::npos);
}

}  // namespace
