/*
 * Checks the decision taken after SDL has, or has not, given a window: use the driver, retry with
 * a named one, or report that nothing will be visible. Each row of the table fills a VideoRequest
 * and passes it with the driver's name to JudgeVideoDriver, then compares the verdict's kind and
 * retry driver. No window is opened, so the rows need no display.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/sdl/SdlWindow.h"

namespace {

using Kind = engine::SdlWindow::VideoDriverVerdict::Kind;

struct DriverCase {
    const char* name;
    // The driver the window ended up with; empty when there was no window.
    const char* got;
    // True when the driver was named in SDL_VIDEODRIVER. None of the rows with this set expects a
    // retry: another driver would not be what was asked for.
    bool chosen;
    bool x11Display;
    bool waylandDisplay;
    // Limits the retries to one. "offscreen" on an X11 display gives Retry with "x11" at first,
    // but NoVisibleWindow once this is set.
    bool retried;
    Kind kind;
    // Filled in for the Retry rows and empty in the others, so a verdict that names a driver
    // without asking for a retry fails as well.
    const char* retryDriver;
};

// gtest finds this overload by argument lookup and prints the case's name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const DriverCase& c, std::ostream* out) { *out << c.name; }

class SdlVideoDriverTest : public ::testing::TestWithParam<DriverCase> {};

TEST_P(SdlVideoDriverTest, TheDriverAWindowGotIsUsedRetriedByNameOrReportedAsShowingNothing) {
    const DriverCase& c = GetParam();
    engine::SdlWindow::VideoRequest request;
    request.driverChosen = c.chosen;
    request.x11Display = c.x11Display;
    request.waylandDisplay = c.waylandDisplay;
    request.retried = c.retried;
    const engine::SdlWindow::VideoDriverVerdict verdict = engine::SdlWindow::JudgeVideoDriver(c.got, request);
    EXPECT_EQ(verdict.kind, c.kind);
    EXPECT_EQ(verdict.retryDriver, c.retryDriver);
}

// The rows are grouped by what was asked for, because the same driver can be judged differently:
// "offscreen" is used when chosen, retried when a display is present, and reported as invisible
// without one.
INSTANTIATE_TEST_SUITE_P(
    Drivers, SdlVideoDriverTest,
    ::testing::Values(
        // A display was asked for: only x11 or wayland shows it.
        DriverCase{"X11OnX11", "x11", false, true, false, false, Kind::Use, ""},
        DriverCase{"WaylandOnWayland", "wayland", false, false, true, false, Kind::Use, ""},
        DriverCase{"X11OnXWayland", "x11", false, true, true, false, Kind::Use, ""},
        DriverCase{"OffscreenFallbackOnX11", "offscreen", false, true, false, false, Kind::Retry, "x11"},
        DriverCase{"NoWindowOnX11", "", false, true, false, false, Kind::Retry, "x11"},
        DriverCase{"ConsoleDriverOnX11", "KMSDRM", false, true, false, false, Kind::Retry, "x11"},
        DriverCase{"OffscreenFallbackOnWayland", "offscreen", false, false, true, false, Kind::Retry, "wayland"},
        DriverCase{"OffscreenAgainAfterTheRetry", "offscreen", false, true, false, true, Kind::NoVisibleWindow, ""},
        DriverCase{"NoWindowAfterTheRetry", "", false, true, false, true, Kind::NoVisibleWindow, ""},
        DriverCase{"X11AfterTheRetry", "x11", false, true, false, true, Kind::Use, ""},
        // A driver named in SDL_VIDEODRIVER is what was asked for, display or not.
        DriverCase{"ChosenOffscreen", "offscreen", true, false, false, false, Kind::Use, ""},
        DriverCase{"ChosenDummyWithADisplay", "dummy", true, true, false, false, Kind::Use, ""},
        DriverCase{"ChosenDriverThatFailed", "", true, true, false, false, Kind::NoVisibleWindow, ""},
        // No display: any driver that shows something.
        DriverCase{"ConsoleDriverWithoutADisplay", "KMSDRM", false, false, false, false, Kind::Use, ""},
        DriverCase{"OffscreenWithoutADisplay", "offscreen", false, false, false, false, Kind::NoVisibleWindow, ""},
        DriverCase{"DummyWithoutADisplay", "dummy", false, false, false, false, Kind::NoVisibleWindow, ""},
        DriverCase{"NothingWithoutADisplay", "", false, false, false, false, Kind::NoVisibleWindow, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
