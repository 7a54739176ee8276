/*
 * Checks how text labels reach the screen: that the font has the accented letters, that a label is
 * drawn in its colour and alignment, and that finished labels are reused. Each test opens a window
 * before it touches the renderer or the font. The drawing tests put a Text on a canvas, call Tick
 * and read pixels back, while the cache tests drive an SdlTextCache directly. RasterCount measures
 * the work: it rises when a label is made and stays put when one is reused.
 */
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/Folders.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/widgets/Text.h"
#include "sdl/SdlFixture.h"

namespace {

using engine::Color;

constexpr const char* kAccentedLetters = "Zażółć gęślą jaźń ÄÖÜß àéèçœ ĄĆĘŁŃÓŚŹŻ ÂÊÎÔÛËÏŸÇÆŒ";

// Decodes UTF-8 without validating it, so the text has to be well formed. The lead byte gives the
// length of the sequence and each following byte adds six bits. For example ż is C5 BC: 0xC5 &
// 0x1F is 5, and (5 << 6) | 0x3C is 0x17C.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The shift leaves the payload bits of the lead byte: mask 0x1F for two bytes, 0x0F for
        // three, 0x07 for four.
        char32_t point = length == 1 ? lead : lead & (0x3Fu >> (length - 1));
        // The size test keeps a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3Fu);
        }
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

class SdlTextTest : public sdltest::SdlFixture {
protected:
    engine::Text* AddLabel(std::string text, float fontSize, const Color& color) {
        engine::Object* canvas = AddCanvas();
        // Centre 960 with width 1600 spans x 160 to 1760, the range the alignment cases count on.
        engine::Object* label = AddPanel(canvas, {960.0f, 540.0f}, {1600.0f, 200.0f});
        auto* component = label->AddComponent<engine::Text>();
        component->SetText(std::move(text));
        component->SetFontSize(fontSize);
        component->SetColor(color);
        return component;
    }

    // Pixels of the row through the label's middle that are not the background.
    int InkAcross(int y) const {
        int ink = 0;
        for (int x = 0; x < static_cast<int>(renderer_->CaptureSize().x); ++x) {
            const std::optional<engine::Color> pixel = renderer_->CapturedPixel(x, y);
            // A pixel that was not captured counts as background. Summing the channels lets a
            // label in a single colour count as ink too.
            if (pixel && (pixel->r + pixel->g + pixel->b) > 0.3f) ++ink;
        }
        return ink;
    }
};

TEST_F(SdlTextTest, TheShippedFontHasEveryPolishGermanAndFrenchLetter) {
    OpenWindow(200, 100);
    TTF_Font* font = renderer_->Texts().Font();
    ASSERT_NE(font, nullptr);
    const std::vector<char32_t> points = CodePoints(kAccentedLetters);
    // Tests the decoder on a one-byte and a two-byte letter first, since a wrong decoding would
    // make the loop ask for the wrong glyphs.
    ASSERT_EQ(points.front(), U'Z');
    ASSERT_EQ(points[2], U'ż');
    for (char32_t point : points) {
        EXPECT_NE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(point)), 0)
            << "U+" << std::hex << static_cast<std::uint32_t>(point);
    }
    // A letter outside the font's range is told apart.
    EXPECT_EQ(TTF_GlyphIsProvided32(font, 0x10FFFD), 0);
}

TEST_F(SdlTextTest, ALabelDrawsInItsColourAndAnUnchangedOneIsNotRasterisedAgain) {
    OpenWindow(960, 540);
    engine::Text* label = AddLabel(kAccentedLetters, 48.0f, Color::Green());
    Engine().Tick();
    // The later checks compare with this count, so they measure only what the following frames
    // add.
    const int rastered = renderer_->Texts().RasterCount();
    EXPECT_EQ(rastered, 1);
    // Row 270 is half the window's height of 540.
    EXPECT_GT(InkAcross(270), 40);
    bool green = false;
    for (int x = 0; x < 960 && !green; ++x) green = sdltest::ColorNear(Pixel(x, 270), Color::Green(), 0.1f);
    EXPECT_TRUE(green);
    Engine().Tick();
    Engine().Tick();
    EXPECT_EQ(renderer_->Texts().RasterCount(), rastered);
    label->SetText("Zażółć");
    Engine().Tick();
    EXPECT_EQ(renderer_->Texts().RasterCount(), rastered + 1);
    // Going back to the first text must find its label still cached, so the count stays at 2
    // although the text changed.
    label->SetText(kAccentedLetters);
    Engine().Tick();
    EXPECT_EQ(renderer_->Texts().RasterCount(), rastered + 1);
}

struct AlignmentCase {
    const char* name;
    engine::Text::Alignment alignment;
    // Left starts within 20 pixels of the edge at 160. Center starts 20 to 140 pixels before the
    // middle at 960, and Right 20 to 210 before the edge at 1760, which leaves room for the word's
    // width.
    int inkFrom;  // the first inked column lies in [inkFrom, inkTo)
    int inkTo;
};

// Takes the parameter through WithParamInterface because SdlTextTest already brings in the gtest
// Test base, which TestWithParam would add a second time.
class SdlTextAlignmentTest : public SdlTextTest, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(SdlTextAlignmentTest, TheLabelSitsInItsRectangleAsAligned) {
    const AlignmentCase& alignment = GetParam();
    OpenWindow(1920, 1080);
    // The rectangle spans x 160..1760.
    AddLabel("Węzeł", 60.0f, Color::White())->SetAlignment(alignment.alignment);
    Engine().Tick();
    // Stays -1 if nothing was drawn, which then fails the lower bound.
    int first = -1;
    // Columns are the outer loop, so the first hit is the leftmost ink. Rows 520 to 559 lie around
    // the label's middle at 540.
    for (int x = 0; x < 1920 && first < 0; ++x) {
        for (int y = 520; y < 560 && first < 0; ++y) {
            if (Pixel(x, y).r > 0.5f) first = x;
        }
    }
    EXPECT_GE(first, alignment.inkFrom);
    EXPECT_LT(first, alignment.inkTo);
}

INSTANTIATE_TEST_SUITE_P(Alignments, SdlTextAlignmentTest,
                         ::testing::Values(AlignmentCase{"Left", engine::Text::Alignment::Left, 160, 180},
                                           AlignmentCase{"Center", engine::Text::Alignment::Center, 820, 940},
                                           AlignmentCase{"Right", engine::Text::Alignment::Right, 1550, 1740}),
                         [](const ::testing::TestParamInfo<AlignmentCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SdlTextTest, TheCacheKeepsTheMostRecentlyUsedLabelsUpToItsCapacity) {
    OpenWindow(100, 100);
    engine::SdlTextCache cache(window_->Renderer(), engine::Folders::DataPath() / "fonts" / "DejaVuSans.ttf", 2);
    ASSERT_TRUE(cache.IsOpen());
    // An empty text gives no texture and is not counted as rasterised: the count of 3 below comes
    // from the three words alone.
    EXPECT_EQ(cache.Get("", 20).texture, nullptr);
    const engine::SdlTextCache::Label first = cache.Get("jeden", 20);
    EXPECT_NE(first.texture, nullptr);
    EXPECT_GT(first.width, first.height);
    cache.Get("zwei", 20);
    cache.Get("jeden", 20);  // now the most recent
    cache.Get("trois", 20);  // pushes "zwei" out
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_EQ(cache.RasterCount(), 3);
    cache.Get("jeden", 20);
    cache.Get("trois", 20);
    EXPECT_EQ(cache.RasterCount(), 3);
    // With room for two, this pushes out "jeden", the one used longest ago.
    cache.Get("zwei", 20);
    EXPECT_EQ(cache.RasterCount(), 4);
    // Another size is another label, and larger.
    const engine::SdlTextCache::Label larger = cache.Get("jeden", 40);
    EXPECT_EQ(cache.RasterCount(), 5);
    // The height is read from the copy taken earlier, as the label of size 20 has left the cache
    // by now.
    EXPECT_GT(larger.height, first.height);
}

TEST_F(SdlTextTest, AFrameWithMoreLabelsThanTheCapacityKeepsThemAllAndLaterFramesStillForget) {
    OpenWindow(100, 100);
    engine::SdlTextCache cache(window_->Renderer(), engine::Folders::DataPath() / "fonts" / "DejaVuSans.ttf", 2);
    ASSERT_TRUE(cache.IsOpen());
    const std::vector<std::string> frameLabels{"1", "22", "333", "4444"};
    for (int frame = 0; frame < 3; ++frame) {
        // BeginFrame marks where a frame starts. Labels asked for since then stay even above the
        // capacity of 2; otherwise four labels would push each other out and be made anew every
        // frame.
        cache.BeginFrame();
        for (const std::string& label : frameLabels) EXPECT_NE(cache.Get(label, 20).texture, nullptr);
    }
    EXPECT_EQ(cache.RasterCount(), 4) << "a frame's labels are made once, not every frame";
    EXPECT_EQ(cache.Count(), 4u);
    // Frames that show other labels push the old ones out again, and the cache grows no more.
    cache.BeginFrame();
    cache.Get("a", 20);
    cache.BeginFrame();
    cache.Get("b", 20);
    // Six labels were made and four are held, so each new one replaced an old one. The count does
    // not have to drop back to 2.
    EXPECT_EQ(cache.Count(), 4u);
    EXPECT_EQ(cache.RasterCount(), 6);
    cache.Get("1", 20);
    EXPECT_EQ(cache.RasterCount(), 7) << "the oldest label left";
}

}  // namespace
