/*
 * Checks how the sprite cache loads, sizes and refuses pictures, using files written to a scratch
 * folder. SetUp writes one white SVG before each test, and tests that need more add their own
 * files before asking for them. Get takes a name without extension and the width wanted in pixels,
 * and gives a texture or null; RasterCount shows how often a file was really rasterised and the
 * captured log shows why one was refused. The window must be open first, as the cache makes its
 * textures with the window's renderer.
 */
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/sdl/SdlSprites.h"
#include "engine/widgets/Image.h"
#include "sdl/SdlFixture.h"

namespace {

constexpr const char* kWhiteSquareSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
    "<rect x=\"0\" y=\"0\" width=\"64\" height=\"64\" fill=\"#ffffff\"/></svg>";

class SdlSpritesTest : public sdltest::SdlFixture {
protected:
    void SetUp() override {
        // An ofstream doesn't create folders, so this has to come first. The stream is a
        // temporary, closed at the end of its statement, so the file is complete before the test
        // body runs.
        std::filesystem::create_directories(scratch_ / "Images" / "Test");
        std::ofstream(scratch_ / "Images" / "Test" / "Square.svg") << kWhiteSquareSvg;
    }

    void WriteFile(const std::string& name, const std::string& bytes) {
        // Binary mode matters for the PNG bytes: on Windows a text stream would turn each newline
        // byte into two and spoil the signature.
        std::ofstream(scratch_ / "Images" / "Test" / name, std::ios::binary) << bytes;
    }

    static int WidthOf(SDL_Texture* texture) {
        int width = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, nullptr);
        return width;
    }
};

TEST_F(SdlSpritesTest, AnSvgIsRasterisedOnceAndAgainOnlyForALargerUse) {
    OpenWindow(100, 100);
    engine::SdlSprites sprites(window_->Renderer(), scratch_ / "Images");
    SDL_Texture* small = sprites.Get("Test/Square", 40.0f);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(WidthOf(small), engine::SdlSprites::kMinimumRaster);
    // A width of 250 fits in the copy already made, so the same texture comes back and the count
    // stays at 1. Later the 1024 copy also serves a request for 100: a sprite is never made
    // smaller again.
    EXPECT_EQ(sprites.Get("Test/Square", 250.0f), small);
    EXPECT_EQ(sprites.RasterCount(), 1);
    // 600 pixels wide: the next power of two.
    SDL_Texture* larger = sprites.Get("Test/Square", 600.0f);
    EXPECT_EQ(WidthOf(larger), 1024);
    EXPECT_EQ(sprites.RasterCount(), 2);
    EXPECT_EQ(sprites.Get("Test/Square", 100.0f), larger);
    EXPECT_EQ(WidthOf(sprites.Get("Test/Square", 9000.0f)), engine::SdlSprites::kMaximumRaster);
    EXPECT_EQ(sprites.RasterCount(), 3);
    // The built-in pictures need no file.
    EXPECT_NE(sprites.Get("disc", 10.0f), nullptr);
    EXPECT_NE(sprites.Get("ring", 10.0f), nullptr);
    // The named ring and the one made for a thickness of 0.5 are separate textures, and neither
    // adds to the count, which is for files.
    EXPECT_NE(sprites.Get("ring", 10.0f), sprites.Ring(0.5f));
    EXPECT_EQ(sprites.RasterCount(), 3);
}

TEST_F(SdlSpritesTest, AMissingSpriteIsTriedOnce) {
    OpenWindow(100, 100);
    engine::SdlSprites sprites(window_->Renderer(), scratch_ / "Images");
    engine::LogCapture log;
    EXPECT_EQ(sprites.Get("Test/Absent", 40.0f), nullptr);
    // The larger width would call for a new raster if the sprite existed, so this shows that the
    // failure itself is remembered, whatever the size.
    EXPECT_EQ(sprites.Get("Test/Absent", 900.0f), nullptr);
    EXPECT_EQ(log.Count("Test/Absent"), 1);
    EXPECT_EQ(sprites.RasterCount(), 0);
}

TEST_F(SdlSpritesTest, AShippedStyleSpriteIsTintedByItsImage) {
    OpenWindow(200, 200);
    // A renderer over a data folder of its own, with the square as its only picture.
    auto renderer = std::make_unique<engine::SdlRenderer>(*window_, scratch_.Path());
    // The plain pointer is taken before the move, since the unique_ptr is null afterwards and the
    // engine owns the renderer. Pixel and the checks below have to work on this renderer, and it
    // must keep its frames for them.
    renderer_ = renderer.get();
    renderer_->SetCaptureEveryFrame(true);
    Engine().SetRenderer(std::move(renderer));
    AddCamera({0.0f, 0.0f, -10.0f}, 5.0f, engine::Color::Black());
    engine::Object* object = Engine().CreateObject("Square");
    object->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite("Test/Square");
    image->SetColor({0.0f, 0.5f, 1.0f, 1.0f});
    Engine().Tick();
    // The picture is white, so multiplying by the tint gives the tint itself. At 20 pixels a unit
    // the square reaches 20 pixels from the centre: 15 is in, 25 is out.
    EXPECT_TRUE(sdltest::ColorNear(Pixel(100, 100), {0.0f, 0.5f, 1.0f, 1.0f}));
    EXPECT_TRUE(sdltest::ColorNear(Pixel(100 + 15, 100 - 15), {0.0f, 0.5f, 1.0f, 1.0f}));
    EXPECT_TRUE(sdltest::ColorNear(Pixel(100 + 25, 100), engine::Color::Black()));
    EXPECT_EQ(renderer_->Sprites().RasterCount(), 1);
}

// A PNG's signature and IHDR chunk claiming the size, and nothing a decoder could use after them.
std::string PngHeaderClaiming(std::uint32_t width, std::uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1A\n", 8);
    // PNG numbers are stored with the highest byte first: 30000 is 0x7530 and becomes 00 00 75 30.
    auto word = [&bytes](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    };
    // The chunk's data length: 4 bytes of width, 4 of height and the 5 below. Those 5 are given
    // with an explicit count because a string built from the literal alone would end at its first
    // zero byte.
    word(13);
    bytes += "IHDR";
    word(width);
    word(height);
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    word(0);
    return bytes;
}

// A plain SVG padded with a comment to `bytes` bytes.
std::string SvgOfLength(std::size_t bytes, const std::string& size = "width=\"64\" height=\"64\"") {
    std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size +
                       "><rect x=\"0\" y=\"0\" width=\"64\" height=\"64\" fill=\"#ffffff\"/><!--";
    const std::string end = "--></svg>";
    // The test also keeps the unsigned subtraction from wrapping round. If the text is already as
    // long as asked, or longer, it is returned without padding.
    if (text.size() + end.size() < bytes) text.append(bytes - text.size() - end.size(), 'x');
    return text + end;
}

// The sizes sit close to the limits where they can: 8193 is one pixel over 8192, and 64 * 1024 + 1
// one byte over 64 KiB. The tall SVG is small as written, but at the smallest raster width of 256
// it would be 25600 high.
TEST_F(SdlSpritesTest, PicturesOverTheLimitsAreRefusedFromTheirHeadersWithoutDecoding) {
    const struct {
        const char* name;
        const char* file;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"a PNG claiming 30000 x 30000", "Huge.png", PngHeaderClaiming(30000, 30000),
         "it is 30000x30000 pixels, over the limit of 8192 pixels a side and 64 M pixels"},
        {"a PNG one pixel too wide", "Wide.png", PngHeaderClaiming(8193, 16), "over the limit of 8192 pixels a side"},
        {"an SVG over 64 KiB", "Long.svg", SvgOfLength(64 * 1024 + 1), "over the limit of 64 KiB"},
        {"an SVG 100 times taller than wide", "Tall.svg", SvgOfLength(300, "width=\"1\" height=\"100\""),
         "its raster would be 256x25600 pixels, over the limit"},
        {"an SVG of no size", "Sizeless.svg", SvgOfLength(300, ""), "states no width and height"},
        {"a .png file that holds an SVG", "Disguised.png", SvgOfLength(300), "holds no PNG"},
    };
    OpenWindow(100, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(c.file, c.bytes);
        // A new cache and a new log for each case, so that no remembered failure or earlier line
        // counts towards this one. The second Get, at another width, must not log again.
        engine::SdlSprites sprites(window_->Renderer(), scratch_ / "Images");
        engine::LogCapture log;
        const std::string sprite = "Test/" + std::filesystem::path(c.file).stem().string();
        EXPECT_EQ(sprites.Get(sprite, 100.0f), nullptr);
        EXPECT_EQ(sprites.Get(sprite, 1000.0f), nullptr);
        EXPECT_EQ(sprites.RasterCount(), 0);
        ASSERT_EQ(log.Count(sprite), 1);
        EXPECT_TRUE(log.Contains(c.reason)) << log.Lines().front();
    }
}

TEST_F(SdlSpritesTest, AnSvgJustWithinTheFileLimitIsDrawn) {
    OpenWindow(100, 100);
    // Exactly 65536 bytes: the limit itself is still allowed.
    WriteFile("Longest.svg", SvgOfLength(64 * 1024));
    engine::SdlSprites sprites(window_->Renderer(), scratch_ / "Images");
    EXPECT_NE(sprites.Get("Test/Longest", 100.0f), nullptr);
    EXPECT_EQ(sprites.RasterCount(), 1);
}

TEST_F(SdlSpritesTest, ASpriteWarningGivesTheReasonOfItsOwnFailureNeverAStaleOne) {
    const struct {
        const char* name;
        const char* file;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"no file", nullptr, "", "there is no Test/Broken.svg or Test/Broken.png"},
        {"a PNG cut after its header", "Broken.png", PngHeaderClaiming(16, 16), "PNG"},
    };
    OpenWindow(100, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what an earlier case left, so the cases don't depend on their order; removing a
        // file that isn't there is no error. A null file name then means that nothing is written.
        std::filesystem::remove(scratch_ / "Images" / "Test" / "Broken.png");
        std::filesystem::remove(scratch_ / "Images" / "Test" / "Broken.svg");
        if (c.file != nullptr) WriteFile(c.file, c.bytes);
        engine::SdlSprites sprites(window_->Renderer(), scratch_ / "Images");
        engine::LogCapture log;
        // SDL keeps its last error until another replaces it, so a warning that quoted it without
        // a new SDL failure would contain this text. The search for empty brackets catches the
        // opposite slip, a warning with no reason in it.
        SDL_SetError("a stale error of an earlier call");
        EXPECT_EQ(sprites.Get("Test/Broken", 100.0f), nullptr);
        ASSERT_EQ(log.Count("Test/Broken"), 1);
        const std::string& line = log.Lines().front();
        EXPECT_EQ(line.find("stale"), std::string::npos) << line;
        EXPECT_EQ(line.find("()"), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
}

TEST_F(SdlSpritesTest, ASharperCopyOverTheRasterBudgetIsNotMadeAndTheSpriteKeepsItsCopy) {
    OpenWindow(100, 100);
    engine::SdlSprites sprites(window_->Renderer(), scratch_ / "Images");
    // With no time allowed, the request for 600 gets the minimum raster instead of the 1024 it
    // would otherwise have. The first copy is made regardless of the budget, so the sprite can
    // still be drawn, and the refusal is logged once although a larger width is asked for twice.
    sprites.SetRasterBudgetSeconds(0.0);
    engine::LogCapture log;
    SDL_Texture* first = sprites.Get("Test/Square", 600.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(WidthOf(first), engine::SdlSprites::kMinimumRaster);
    EXPECT_EQ(sprites.Get("Test/Square", 2000.0f), first);
    EXPECT_EQ(sprites.RasterCount(), 1);
    EXPECT_EQ(log.Count("stays at 256 pixels"), 1);
}

}  // namespace
