/*
 * Draws the tutorial pop-up through a real engine in an offscreen window and reads the captured
 * pixels back. For the page tests, a view is opened, scrolled page by page and ticked; the drawn
 * picture is compared with its file by average colour, and the strips around the description box
 * are searched for bright pixels. Another test draws no page: it measures the description texts
 * with the renderer's own font against the box limits. The last one checks how a PNG sprite is
 * loaded and kept. The pop-up tests need Open to run first, because it creates the engine and the
 * components that the other helpers use.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/LanguageManager.h"
#include "content/TutorialSettings.h"
#include "engine/files/Folders.h"
#include "engine/sdl/SdlSprites.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/widgets/RectTransform.h"
#include "sdl/SdlFixture.h"
#include "support/TestOutput.h"
#include "ui/framework/UITemplates.h"
#include "ui/popups/PopUpManager.h"
#include "ui/tutorial/TutorialPopUpController.h"
#include "ui/tutorial/TutorialTemplates.h"

namespace {

constexpr int kPixelsWidth = 1280;
constexpr int kPixelsHeight = 720;
// Window pixels per reference unit, taken from the width alone; it is used for vertical
// coordinates too, so the window must keep the aspect ratio of the reference screen.
constexpr float kPixelsScale = static_cast<float>(kPixelsWidth) / engine::RectTransform::kReferenceSize.x;

struct PixelBox {
    int x0;
    int y0;
    int x1;
    int y1;
};

// Rounds inward, so that a pixel only partly covered by the rectangle is left out. At a scale of
// 2/3, edges at 100 and 200 (66.7 and 133.3 pixels) become 67 and 133. The callers treat x1 and y1
// as exclusive bounds.
PixelBox ToPixels(const engine::UIRect& rect) {
    return {
        static_cast<int>(std::ceil(rect.xMin * kPixelsScale)), static_cast<int>(std::ceil(rect.yMin * kPixelsScale)),
        static_cast<int>(std::floor(rect.xMax * kPixelsScale)), static_cast<int>(std::floor(rect.yMax * kPixelsScale))};
}

// All three channels must pass the threshold, so a strong single colour does not count as text,
// and neither do the dim edge pixels of a letter on a dark ground.
bool IsTextPixel(const engine::Color& color) { return color.r > 0.6f && color.g > 0.6f && color.b > 0.6f; }

// Serves both as a running sum and as the final average; doubles keep the sum over many pixels
// accurate.
struct MeanColor {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

// The tutorial pop-up of the shipped game drawn into a 1280 x 720 offscreen window.
class TutorialPixelsTest : public sdltest::SdlFixture {
protected:
    // The order matters: OpenWindow replaces the engine, so everything placed in it has to come
    // afterwards, and the templates must be registered before the pop-up manager is instantiated
    // by its type name.
    void Open(Language language) {
        OpenWindow(kPixelsWidth, kPixelsHeight);
        TutorialSettings::ResetInstance();
        UITemplates::Register(Engine().GetTemplates());
        AddCamera({0.0f, 0.0f, -10.0f}, 5.0f, engine::Color::Black());
        popUps_ = Engine().Instantiate(PopUpManager::kTypeName)->GetComponent<PopUpManager>();
        engine::Object* texts = Engine().CreateObject("LanguageManager");
        // The object stays inactive while its component is filled in, so the language and the
        // preferences are already set when it is activated.
        texts->SetActive(false);
        language_ = texts->AddComponent<LanguageManager>();
        language_->useSystemLanguage = false;
        language_->language = language;
        language_->prefs = prefs_.get();
        texts->SetActive(true);
    }
    TutorialPopUpController* ShowSettled(TutorialType type) {
        // The cast gives null if the pop-up is of another type or none was made; callers must
        // check the result before using it.
        auto* popUp = dynamic_cast<TutorialPopUpController*>(popUps_->ShowTutorialPopUp(type, {}));
        // Past the fade-in.
        for (int frame = 0; frame < 30; ++frame) Engine().Tick();
        return popUp;
    }
    // Samples every second pixel in both directions, about a quarter of the box, which is enough
    // for an average. The box must lie within the capture: Pixel reports a failure outside it and
    // returns negative channels, which would pull the average down.
    MeanColor Mean(const PixelBox& box) const {
        MeanColor mean;
        int count = 0;
        for (int y = box.y0; y < box.y1; y += 2) {
            for (int x = box.x0; x < box.x1; x += 2) {
                const engine::Color c = Pixel(x, y);
                mean.r += c.r;
                mean.g += c.g;
                mean.b += c.b;
                ++count;
            }
        }
        // An empty box has no samples; it keeps the zero colour instead of dividing by zero.
        if (count > 0) mean = {mean.r / count, mean.g / count, mean.b / count};
        return mean;
    }
    // Looks at every pixel, unlike Mean, because a single stray letter pixel matters here. The box
    // is clamped to the window, so a strip that reaches past the edge does not ask for pixels that
    // were never captured. An empty or inverted box counts as 0.
    int TextPixels(const PixelBox& box) const {
        int count = 0;
        for (int y = std::max(box.y0, 0); y < std::min(box.y1, kPixelsHeight); ++y) {
            for (int x = std::max(box.x0, 0); x < std::min(box.x1, kPixelsWidth); ++x) {
                if (IsTextPixel(Pixel(x, y))) ++count;
            }
        }
        return count;
    }

    // Draws each page of the tutorial and checks its picture and its text; a screenshot of each
    // is kept under the build's test output.
    void ExpectPagesDrawn(TutorialType type);

    // Both are set by Open and belong to objects of the engine, so they must not be used after
    // another OpenWindow has replaced it.
    PopUpManager* popUps_ = nullptr;
    LanguageManager* language_ = nullptr;
};

// Gives the expected colour for Mean, with the same step of two pixels. Alpha is ignored. A file
// that cannot be loaded records a failure and returns black, so the remaining checks of the page
// still run.
MeanColor PictureFileMean(const std::string& sprite) {
    MeanColor mean;
    const std::filesystem::path file = engine::Folders::DataPath() / "Images" / (sprite + ".png");
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    EXPECT_NE(loaded, nullptr) << file;
    if (loaded == nullptr) return mean;
    // PNG files come in several pixel layouts; converting to one 32-bit layout lets the loop below
    // pick the channels with fixed shifts.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    long count = 0;
    for (int y = 0; y < surface->h; y += 2) {
        // The pitch is in bytes and may include padding, so the row offset is added to a byte
        // pointer before the cast to whole pixels.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; x += 2) {
            // With 0xFFC8280A, for example, the shifts give 200, 40 and 10, or about 0.78, 0.16
            // and 0.04.
            mean.r += ((row[x] >> 16) & 0xFFu) / 255.0;
            mean.g += ((row[x] >> 8) & 0xFFu) / 255.0;
            mean.b += (row[x] & 0xFFu) / 255.0;
            ++count;
        }
    }
    SDL_FreeSurface(surface);
    return {mean.r / count, mean.g / count, mean.b / count};
}

class TutorialPixelsLanguageTest : public TutorialPixelsTest, public ::testing::WithParamInterface<Language> {};

// Every page in two languages: its picture is drawn (its colours on average are the file's),
// its description is drawn inside its box, and no letter lies between the box and the parts
// around it.
TEST_P(TutorialPixelsLanguageTest, EveryPageShowsItsPictureAndItsTextInsideItsBox) {
    Open(GetParam());
    for (TutorialType type : {TutorialType::GAMEPLAY_INTRO, TutorialType::MENU_TECHNOLOGY_TREE}) {
        SCOPED_TRACE(std::string(TutorialTypeName(type)));
        ExpectPagesDrawn(type);
    }
}

// An ASSERT here leaves only this method, not the test that called it, so the caller goes on with
// the next tutorial.
void TutorialPixelsTest::ExpectPagesDrawn(TutorialType type) {
    TutorialPopUpController* popUp = ShowSettled(type);
    ASSERT_NE(popUp, nullptr);
    TutorialPopUpView& view = *popUp->CurrentView();
    const auto& pages = TutorialSettings::Instance().GetTutorialDefinition(type)->TutorialElements();
    // The loop uses one index for both lists, so a difference in length has to stop it here.
    ASSERT_EQ(view.Pages().size(), pages.size());
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        view.horizontalScroll->ScrollToPage(static_cast<int>(page));
        // The scroll position takes effect in the picture only once a frame is drawn; the fixture
        // captures every frame, so this tick also refreshes the pixels read below.
        Engine().Tick();
        const std::string shot = "tutorial_" + std::string(TutorialTypeName(type)) + "_" +
                                 std::string(LanguageName(language_->CurrentLanguage())) + "_" +
                                 std::to_string(page + 1) + ".png";
        EXPECT_TRUE(renderer_->SaveCapture(test_support::TestOutputFolder("tutorials_pixels") / shot));

        const TutorialPage& shown = *view.Pages()[page];
        const engine::UIRect picture = shown.infoImage->GetComponent<engine::RectTransform>()->ScreenRect();
        // The picture is scaled when drawn, so it cannot be compared with the file pixel by pixel.
        // The averages may differ by 0.03, about 7.7 steps of 255.
        const MeanColor drawn = Mean(ToPixels(picture));
        const MeanColor file = PictureFileMean(pages[page].ImgTexture());
        EXPECT_NEAR(drawn.r, file.r, 0.03);
        EXPECT_NEAR(drawn.g, file.g, 0.03);
        EXPECT_NEAR(drawn.b, file.b, 0.03);

        const engine::UIRect box = shown.dscLocalizedText->GetComponent<engine::RectTransform>()->ScreenRect();
        const PixelBox inside = ToPixels(box);
        // This also gives the zero counts below their meaning: they would hold just as well if no
        // text had been drawn at all.
        EXPECT_GT(TextPixels(inside), 500) << "the description is drawn";
        // The panel is two levels above the page, and its edges bound the strips searched for
        // stray letters.
        const engine::UIRect panel =
            shown.GetObject().Parent()->Parent()->GetComponent<engine::RectTransform>()->ScreenRect();
        const PixelBox outer = ToPixels(panel);
        const PixelBox pictureBox = ToPixels(picture);
        const int dotsTop = ToPixels(view.paginationParent->GetComponent<engine::RectTransform>()->ScreenRect()).y0;
        // The strips stay a pixel or more away from the panel's edges and the text box, so that
        // blending at a border is not taken for a letter. The margin is wider below the picture,
        // where 4 pixels are skipped, and the last strip stops 2 pixels above the page dots.
        EXPECT_EQ(TextPixels({outer.x0 + 1, inside.y0, inside.x0 - 1, inside.y1}), 0) << "left of the box";
        EXPECT_EQ(TextPixels({inside.x1 + 1, inside.y0, outer.x1 - 1, inside.y1}), 0) << "right of the box";
        EXPECT_EQ(TextPixels({outer.x0 + 1, pictureBox.y1 + 4, outer.x1 - 1, inside.y0 - 1}), 0) << "above the box";
        EXPECT_EQ(TextPixels({outer.x0 + 1, inside.y1 + 1, outer.x1 - 1, dotsTop - 2}), 0) << "below the box";
        EXPECT_EQ(shown.dscLocalizedText->text->GetText(), language_->GetTextByKey(pages[page].DscKey()));
    }
    // The pop-up gets 30 frames to go away, so that it is not in the picture when the next
    // tutorial is shown in the same engine.
    popUp->ClosePopUp();
    for (int frame = 0; frame < 30; ++frame) Engine().Tick();
}

// The language name becomes the suffix of the test's name, so it has to be unique and made of
// characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Languages, TutorialPixelsLanguageTest, ::testing::Values(Language::PL, Language::FR),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return std::string(LanguageName(info.param));
                         });

// Each description of both tutorials, in each language, measured with the font the game draws
// with: every line fits the box's width and all of them its height.
TEST_F(TutorialPixelsTest, EveryDescriptionFitsItsBoxInEveryLanguage) {
    Open(Language::EN);
    // This is the renderer's own font object, not a copy, so the size set below changes it for the
    // renderer as well; nothing is drawn afterwards in this test.
    TTF_Font* font = renderer_->Texts().Font();
    ASSERT_NE(font, nullptr);
    const int pixels = static_cast<int>(std::lround(TutorialTemplates::kDescriptionFontSize * kPixelsScale));
    ASSERT_EQ(TTF_SetFontSize(font, pixels), 0);
    const float widthLimit = TutorialTemplates::kDescriptionWidth * kPixelsScale;
    const float heightLimit = TutorialTemplates::kDescriptionHeight * kPixelsScale;
    int measured = 0;
    for (Language language : kAllLanguages) {
        language_->SetLanguage(language);
        for (TutorialType type : {TutorialType::GAMEPLAY_INTRO, TutorialType::MENU_TECHNOLOGY_TREE}) {
            for (const TutorialElement& page :
                 TutorialSettings::Instance().GetTutorialDefinition(type)->TutorialElements()) {
                const std::string text = language_->GetTextByKey(page.DscKey());
                SCOPED_TRACE(std::string(LanguageName(language)) + " " + page.DscKey());
                int lines = 0;
                std::size_t start = 0;
                // The bound is inclusive so that an empty text, or the empty part after a final
                // newline, still counts as a line. For "ab\nc" the parts start at 0 and 3; the
                // second ends at the text's size, 4, so start becomes 5 and the loop ends.
                while (start <= text.size()) {
                    const std::size_t end = std::min(text.find('\n', start), text.size());
                    const std::string line = text.substr(start, end - start);
                    int width = 0;
                    int height = 0;
                    // SDL_ttf measures the string as a single line without wrapping, which is why
                    // the text is split at its newlines first.
                    ASSERT_EQ(TTF_SizeUTF8(font, line.c_str(), &width, &height), 0);
                    EXPECT_LE(static_cast<float>(width), widthLimit) << line;
                    ++lines;
                    start = end + 1;
                }
                EXPECT_LE(static_cast<float>(lines * TTF_FontLineSkip(font)), heightLimit) << lines << " lines";
                ++measured;
            }
        }
    }
    // Makes sure the loops really visited 32 descriptions; with an empty list every check above
    // would pass unseen. A new page or language changes this number.
    EXPECT_EQ(measured, 4 * 8);
}

}  // namespace

namespace {

class TutorialPictureSpriteTest : public sdltest::SdlFixture {};

// The tutorial pictures are PNGs: read at their own size, once, however large they are drawn.
TEST_F(TutorialPictureSpriteTest, APngSpriteIsReadOnceAtItsOwnSize) {
    OpenWindow(200, 200);
    const std::filesystem::path images = scratch_ / "Images";
    std::filesystem::create_directories(images / "Tutorials");
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 96, 54, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(picture, nullptr);
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 200, 40, 10, 255));
    ASSERT_EQ(IMG_SavePNG(picture, (images / "Tutorials" / "Page.png").string().c_str()), 0);
    SDL_FreeSurface(picture);

    // A sprite store of its own, reading from the scratch folder, so the raster count starts with
    // this test. It uses the window's renderer and, being local, is destroyed before the fixture
    // closes the window.
    engine::SdlSprites sprites(window_->Renderer(), images);
    SDL_Texture* small = sprites.Get("Tutorials/Page", 40.0f);
    ASSERT_NE(small, nullptr);
    int width = 0;
    int height = 0;
    SDL_QueryTexture(small, nullptr, nullptr, &width, &height);
    EXPECT_EQ(width, 96);
    EXPECT_EQ(height, 54);
    // Comparing the pointers shows that the same texture is handed out for a larger drawing size,
    // not an equal one read again.
    EXPECT_EQ(sprites.Get("Tutorials/Page", 700.0f), small);
    EXPECT_EQ(sprites.Get("Tutorials/Page", 3000.0f), small);
    EXPECT_EQ(sprites.RasterCount(), 1);
}

}  // namespace
