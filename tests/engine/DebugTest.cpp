/*
 * Pins how log lines are turned into console text and which of them the console shows. Colour tags
 * become terminal escapes or are removed on the way to the console, while a capture receives the
 * line with its tags. The level cases log one line of each kind, then compare stderr with what the
 * capture saw.
 */
#include "engine/core/Debug.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(DebugTest, ColorTagsBecomeAnsiColoursOrAreStripped) {
    const std::string text = "a <color=#00FF00>ok</color> b";
    EXPECT_EQ(engine::Debug::ToConsoleText(text, false), "a ok b");
    // The hex pairs turn into decimal: 00, FF, 00 gives 0;255;0. The closing tag becomes the reset
    // code.
    EXPECT_EQ(engine::Debug::ToConsoleText(text, true), "a \x1b[38;2;0;255;0mok\x1b[0m b");
}

// A colour that is not in the # form leaves both its tags alone, and so does a closing tag with no
// opening one.
TEST(DebugTest, MalformedTagsStayAsText) {
    EXPECT_EQ(engine::Debug::ToConsoleText("<color=red>x</color>", false), "<color=red>x</color>");
    EXPECT_EQ(engine::Debug::ToConsoleText("x </color>", false), "x </color>");
}

TEST(DebugTest, CaptureSeesLinesWithTheirTags) {
    engine::LogCapture capture;
    engine::Debug::LogWarning("<color=#FF0000>bad</color>");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0], "<color=#FF0000>bad</color>");
}

}  // namespace

namespace {

struct ConsoleLevelCase {
    const char* name;
    engine::LogLevel lowest;
    bool infoShown;
    bool warningShown;
    bool errorShown;
};

// GoogleTest finds this by argument type, so it must stay in the struct's namespace; failures then
// print the case's name rather than raw bytes.
void PrintTo(const ConsoleLevelCase& c, std::ostream* out) { *out << c.name; }

class DebugConsoleLevelTest : public ::testing::TestWithParam<ConsoleLevelCase> {
protected:
    // The level is shared by the whole process and would otherwise carry over into later tests.
    void TearDown() override { engine::Debug::SetConsoleLevel(engine::LogLevel::Info); }
};

TEST_P(DebugConsoleLevelTest, TheConsoleLeavesOffLinesBelowItsLevelAndListenersSeeThemAll) {
    const ConsoleLevelCase& c = GetParam();
    engine::LogCapture capture;
    engine::Debug::SetConsoleLevel(c.lowest);
    ::testing::internal::CaptureStderr();
    engine::Debug::Log("an info line");
    engine::Debug::LogWarning("a warning line");
    engine::Debug::LogError("an error line");
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(console.find("an info line") != std::string::npos, c.infoShown) << console;
    EXPECT_EQ(console.find("[warning] a warning line") != std::string::npos, c.warningShown) << console;
    EXPECT_EQ(console.find("[error] an error line") != std::string::npos, c.errorShown) << console;
    // Three at every level: the threshold applies to the console, not to listeners.
    EXPECT_EQ(capture.Lines().size(), 3u);
}

// Each row reads as lowest level, then whether info, warning and error show. With Warning the info
// line is dropped and the other two remain.
INSTANTIATE_TEST_SUITE_P(Levels, DebugConsoleLevelTest,
                         ::testing::Values(ConsoleLevelCase{"info", engine::LogLevel::Info, true, true, true},
                                           ConsoleLevelCase{"warning", engine::LogLevel::Warning, false, true, true},
                                           ConsoleLevelCase{"error", engine::LogLevel::Error, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
