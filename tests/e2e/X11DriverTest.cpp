#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "e2e/GameProgram.h"

#include "engine/files/Folders.h"
#include "support/CommandRun.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kDriverSanitized = true;
#else
constexpr bool kDriverSanitized = false;
#endif

// Under a virtual X display the window opens on SDL's x11 driver, and the log says so.
TEST(X11DriverTest, UnderAnXServerTheWindowOpensOnX11) {
    if (!e2e::OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is needed for a real X11 display";
    ASSERT_TRUE(fs::exists(e2e::GameBinary())) << "no game binary at " << e2e::GameBinary();
    ScratchFolder home;
    ScopedEnvironment environment;
    environment.Set("CORVANE_DATA_HOME", home.Path().string());
    environment.Set("CORVANE_CONFIG_HOME", (home / "config").string());
    environment.Unset("SDL_VIDEODRIVER");
    environment.Unset("WAYLAND_DISPLAY");
    if (kDriverSanitized) {
        // As in the X11 window test: the X11 and OpenGL libraries keep memory the leak checker reports.
        environment.Set("SDL_RENDER_DRIVER", "software");
        const char* options = std::getenv("ASAN_OPTIONS");
        environment.Set("ASAN_OPTIONS", std::string(options != nullptr ? options : "") + ":detect_leaks=0");
    }
    const CommandRun run =
        RunCommand("xvfb-run -a -s '-screen 0 1280x720x24' '" + e2e::GameBinary().string() + "' --seconds 0.3 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("running headless"), std::string::npos) << run.output;
    std::ifstream in(home / "corvane.log");
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_NE(log.str().find("window on x11"), std::string::npos) << log.str();
}

}  // namespace
