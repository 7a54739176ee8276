#include <SDL.h>

#include <filesystem>
#include <fstream>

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
        std::filesystem::create_directories(scratch_ / "Images" / "Test");
        std::ofstream(scratch_ / "Images" / "Test" / "Square.svg") << kWhiteSquareSvg;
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
    EXPECT_NE(sprites.Get("ring", 10.0f), sprites.Ring(0.5f));
    EXPECT_EQ(sprites.RasterCount(), 3);
}

TEST_F(SdlSpritesTest, AMissingSpriteIsTriedOnce) {
    OpenWindow(100, 100);
    engine::SdlSprites sprites(window_->Renderer(), scratch_ / "Images");
    engine::LogCapture log;
    EXPECT_EQ(sprites.Get("Test/Absent", 40.0f), nullptr);
    EXPECT_EQ(sprites.Get("Test/Absent", 900.0f), nullptr);
    EXPECT_EQ(log.Count("Test/Absent"), 1);
    EXPECT_EQ(sprites.RasterCount(), 0);
}

TEST_F(SdlSpritesTest, AShippedStyleSpriteIsTintedByItsImage) {
    OpenWindow(200, 200);
    // A renderer over a data folder of its own, with the square as its only picture.
    auto renderer = std::make_unique<engine::SdlRenderer>(*window_, scratch_.Path());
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
    EXPECT_TRUE(sdltest::ColorNear(Pixel(100, 100), {0.0f, 0.5f, 1.0f, 1.0f}));
    EXPECT_TRUE(sdltest::ColorNear(Pixel(100 + 15, 100 - 15), {0.0f, 0.5f, 1.0f, 1.0f}));
    EXPECT_TRUE(sdltest::ColorNear(Pixel(100 + 25, 100), engine::Color::Black()));
    EXPECT_EQ(renderer_->Sprites().RasterCount(), 1);
}

}  // namespace
