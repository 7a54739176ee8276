/*
 * Draws the main menu in a wide, a tall and a small window and looks for uncovered parts of its
 * backdrop. Each case opens a window of the parameter's size, sets up events and language,
 * instantiates the menu from its template and runs four frames. The drawn pixels are then sampled
 * on a grid, and a single pure black sample fails the test.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "content/LanguageManager.h"
#include "engine/core/Object.h"
#include "engine/widgets/EventSystem.h"
#include "sdl/SdlFixture.h"
#include "ui/framework/UITemplates.h"
#include "ui/menu/MainMenuTemplates.h"

namespace {

struct BackdropWindow {
    const char* name;
    int width;
    int height;
};

// GoogleTest finds this overload by argument lookup and prints the window's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const BackdropWindow& window, std::ostream* out) { *out << window.name; }

class MenuBackdropPixelsTest : public sdltest::SdlFixture, public ::testing::WithParamInterface<BackdropWindow> {};

// The menu's sky reaches every pixel of the window, whatever its shape: no black band beside
// or above a 16:9 box (the sky is never pure black).
TEST_P(MenuBackdropPixelsTest, TheSkyCoversTheWholeWindow) {
    const BackdropWindow window = GetParam();
    OpenWindow(window.width, window.height);
    engine::Engine& engine = Engine();
    UITemplates::Register(engine.GetTemplates());
    engine.CreateObject("EventSystem")->AddComponent<engine::EventSystem>()->screenSize = engine.ScreenSize();
    engine::Object* texts = engine.CreateObject("LanguageManager");
    // The object stays inactive until language and preferences are set, so the component never
    // becomes active with them unset.
    texts->SetActive(false);
    auto* languages = texts->AddComponent<LanguageManager>();
    languages->language = Language::EN;
    languages->useSystemLanguage = false;
    languages->prefs = prefs_.get();
    texts->SetActive(true);
    engine.Instantiate(MainMenuTemplates::kMainMenu);
    for (int frame = 0; frame < 4; ++frame) engine.Tick();

    int black = 0;
    int firstX = -1;
    int firstY = -1;
    // A step of three still hits any black band at least three pixels wide, with a ninth of the
    // reads: 2400 x 1080 needs 800 x 360 samples.
    for (int y = 0; y < window.height; y += 3) {
        for (int x = 0; x < window.width; x += 3) {
            const engine::Color pixel = Pixel(x, y);
            // The limit is half of one 8-bit step, so even a pixel with a single channel at 1/255
            // passes and only 0,0,0 counts as black.
            if (pixel.r + pixel.g + pixel.b > 0.5f / 255.0f) continue;
            if (black++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    EXPECT_EQ(black, 0) << "black pixels, the first at " << firstX << "," << firstY;
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuBackdropPixelsTest,
                         ::testing::Values(BackdropWindow{"Wide2400x1080", 2400, 1080},
                                           BackdropWindow{"Tall1080x2400", 1080, 2400},
                                           BackdropWindow{"Small800x450", 800, 450}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
