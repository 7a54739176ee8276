/*
 * Checks that well-formed colour tags become terminal escape codes or vanish, that broken ones
 * stay as text, and that a log capture keeps the tags.
 */
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

namespace {

TEST(DebugTest, ColorTagsBecomeAnsiColoursOrAreStripped) {
    const std::string text = "a <color=#00FF00>ok</color> b";
    EXPECT_EQ(engine::Debug::ToConsoleText(text, false), "a ok b");
    // The hex pairs 00, FF and 00 become the decimal values 0, 255 and 0.
    EXPECT_EQ(engine::Debug::ToConsoleText(text, true), "a \x1b[38;2;0;255;0mok\x1b[0m b");
}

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
