/*
 * Finds out where each label of the main menu's centre screen really puts its pixels, in four
 * languages. BuildMenu sets up the window, language and menu; the test then goes through the
 * labels one at a time. InkOf draws a frame with the text and one without it, and the pixels that
 * differ are the label's ink. The bounds of that ink must lie within the label's box, which
 * WindowBox converts to window pixels.
 */
#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/LanguageManager.h"
#include "engine/core/Object.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "sdl/SdlFixture.h"
#include "ui/framework/UITemplates.h"
#include "ui/menu/MainMenuCenterView.h"
#include "ui/menu/MainMenuTemplates.h"

namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;
// One factor for both axes, taken from the widths. The division is done in floating point because
// the reference size is a float.
constexpr float kMainMenuPixelsWindowScale = kWindowWidth / engine::RectTransform::kReferenceSize.x;
// How far around a label's box its ink is looked for, in window pixels.
constexpr int kSpillMargin = 120;
// Fewer differing pixels than this is no label at all.
constexpr int kLeastInk = 40;

struct MenuLanguageCase {
    Language language;
    const char* name;
};

void PrintTo(const MenuLanguageCase& language, std::ostream* out) { *out << language.name; }

// A label's pixels: where the frame with its text differs from the frame without it.
struct LabelInk {
    // The bounds start inside out, so the first pixel found sets all four. With no ink they stay
    // at 1280, 720, -1 and -1, which would pass the box checks, so the count has to be checked as
    // well.
    int count = 0;
    int left = kWindowWidth;
    int top = kWindowHeight;
    int right = -1;
    int bottom = -1;
};

class MenuPixelsTest : public sdltest::SdlFixture, public ::testing::WithParamInterface<MenuLanguageCase> {
protected:
    void BuildMenu(Language language) {
        OpenWindow(kWindowWidth, kWindowHeight);
        engine::Engine& engine = Engine();
        UITemplates::Register(engine.GetTemplates());
        engine.CreateObject("EventSystem")->AddComponent<engine::EventSystem>()->screenSize = engine.ScreenSize();
        engine::Object* texts = engine.CreateObject("LanguageManager");
        // Kept inactive until language and preferences are set, so that the component does not
        // become active without them.
        texts->SetActive(false);
        languages_ = texts->AddComponent<LanguageManager>();
        languages_->language = language;
        languages_->useSystemLanguage = false;
        languages_->prefs = prefs_.get();
        texts->SetActive(true);
        engine.Instantiate(MainMenuTemplates::kMainMenu);
        for (int frame = 0; frame < 4; ++frame) engine.Tick();
        // Null if the menu did not come up; the test checks this before using it.
        center_ = engine.FindObjectOfType<MainMenuCenterView>();
    }

    // Ticks once, then copies the captured picture row by row, so pixel (10, 2) is at index 2 *
    // 1280 + 10 = 2570.
    std::vector<engine::Color> Frame() {
        Engine().Tick();
        std::vector<engine::Color> pixels;
        pixels.reserve(static_cast<std::size_t>(kWindowWidth * kWindowHeight));
        for (int y = 0; y < kWindowHeight; ++y) {
            for (int x = 0; x < kWindowWidth; ++x) {
                pixels.push_back(renderer_->CapturedPixel(x, y).value_or(engine::Color{}));
            }
        }
        return pixels;
    }

    // Whatever else changes near the label between the two frames is counted as ink too, so the
    // menu must hold still apart from this text.
    LabelInk InkOf(engine::Text& label, const engine::UIRect& box) {
        // Copied before the label is emptied, so that the text can be put back for the frames of
        // the labels that follow.
        const std::string shown = label.GetText();
        const std::vector<engine::Color> with = Frame();
        label.SetText("");
        const std::vector<engine::Color> without = Frame();
        label.SetText(shown);
        LabelInk ink;
        // The search reaches past the box to catch text that spills out, and is clamped to the
        // window: a box from 50 to 1200 is searched from 0 to 1279.
        const int x0 = std::max(0, static_cast<int>(box.xMin) - kSpillMargin);
        const int x1 = std::min(kWindowWidth - 1, static_cast<int>(box.xMax) + kSpillMargin);
        const int y0 = std::max(0, static_cast<int>(box.yMin) - kSpillMargin);
        const int y1 = std::min(kWindowHeight - 1, static_cast<int>(box.yMax) + kSpillMargin);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const std::size_t at = static_cast<std::size_t>(y * kWindowWidth + x);
                const engine::Color& a = with[at];
                const engine::Color& b = without[at];
                // The three colour differences are added up, so a faint change in each still
                // counts: 0.03 three times is 0.09 and passes the 0.08 limit. Alpha is ignored.
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.08f) continue;
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
        return ink;
    }

    static engine::UIRect WindowBox(const engine::Text& label) {
        const engine::UIRect reference = label.GetComponent<engine::RectTransform>()->ScreenRect();
        return {reference.xMin * kMainMenuPixelsWindowScale, reference.yMin * kMainMenuPixelsWindowScale,
                reference.xMax * kMainMenuPixelsWindowScale, reference.yMax * kMainMenuPixelsWindowScale};
    }

    LanguageManager* languages_ = nullptr;
    MainMenuCenterView* center_ = nullptr;
};

TEST_P(MenuPixelsTest, EveryLabelOfTheCentreScreenIsDrawnInsideItsBox) {
    const MenuLanguageCase& language = GetParam();
    BuildMenu(language.language);
    ASSERT_NE(center_, nullptr);
    // Makes sure the requested language is really in force before any text is judged.
    ASSERT_EQ(languages_->CurrentLanguage(), language.language);
    const std::vector<engine::Text*> labels = center_->GetObject().GetComponentsInChildren<engine::Text>();
    ASSERT_GE(labels.size(), 8u) << "title, tagline, five button labels and the version";
    for (engine::Text* label : labels) {
        const std::string text = label->GetText();
        SCOPED_TRACE(label->GetObject().Name() + ": " + text);
        EXPECT_FALSE(text.empty());
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix and not for GUI_ elsewhere in the text.
        EXPECT_EQ(text.rfind("GUI_", 0), std::string::npos) << "the key has a text in this language";
        // The box is taken while the label still has its text, before InkOf empties it.
        const engine::UIRect box = WindowBox(*label);
        const LabelInk ink = InkOf(*label, box);
        EXPECT_GE(ink.count, kLeastInk) << "the label is drawn";
        // A pixel of slack for the glyphs' anti-aliased edges.
        EXPECT_GE(ink.left, box.xMin - 1.0f);
        EXPECT_LE(ink.right, box.xMax + 1.0f);
        EXPECT_GE(ink.top, box.yMin - 1.0f);
        EXPECT_LE(ink.bottom, box.yMax + 1.0f);
    }
}

// GoogleTest allows only letters, digits and underscores in these suffixes, and each must be
// unique.
INSTANTIATE_TEST_SUITE_P(
    Languages, MenuPixelsTest,
    ::testing::Values(MenuLanguageCase{Language::PL, "Polish"}, MenuLanguageCase{Language::EN, "English"},
                      MenuLanguageCase{Language::DE, "German"}, MenuLanguageCase{Language::FR, "French"}),
    [](const ::testing::TestParamInfo<MenuLanguageCase>& info) { return std::string(info.param.name); });

}  // namespace
