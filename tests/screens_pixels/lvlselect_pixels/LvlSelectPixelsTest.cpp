/*
 * Builds the level select screen from its template, with prepared progress, and checks its texts
 * and connecting lines in the drawn pixels. SetUp creates the language and player managers first,
 * then the screen, focuses it and ticks until it has settled. Label checks compare the measured
 * size with the box and look for the label's colour inside it. The test over all languages only
 * measures texts, while the path test samples two pixels. Layout is in reference units throughout,
 * so positions are scaled before a pixel is read.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/LanguageManager.h"
#include "engine/core/Object.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "progression/PlayerManager.h"
#include "sdl/SdlFixture.h"
#include "support/TestOutput.h"
#include "ui/framework/UITemplates.h"
#include "ui/menu/LvlSelectTemplates.h"
#include "ui/menu/MainMenuLvlSelectController.h"

namespace {

using Corvane::GUI::LvlSelect::MainMenuLvlSelectController;

constexpr int kShotWidth = 1280;
constexpr int kShotHeight = 720;

// The shipped level select in a 1280 x 720 window with the shipped texts: three scenarios
// finished with three, two and one star, the fourth kept half-way, the rest locked.
class LvlSelectPixelsTest : public sdltest::SdlFixture {
protected:
    void SetUp() override {
        OpenWindow(kShotWidth, kShotHeight);
        UITemplates::Register(Engine().GetTemplates());
        Engine().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        engine::Object* languageObject = Engine().CreateObject("LanguageManager");
        // The object stays inactive until the fields below are filled, so the component becomes
        // active with its settings already in place.
        languageObject->SetActive(false);
        languages = languageObject->AddComponent<LanguageManager>();
        languages->prefs = prefs_.get();
        languages->useSystemLanguage = false;
        languages->language = Language::EN;
        languageObject->SetActive(true);

        auto* player = Engine().CreateObject("PlayerManager")->AddComponent<PlayerManager>();
        // Progress is entered before the screen is instantiated, so the rows can be built from it.
        player->Wallet().AddFinishedLvl(1001, 1.0f, RewardType::THREE_STARS);
        player->Wallet().AddFinishedLvl(1002, 1.0f, RewardType::TWO_STARS);
        player->Wallet().AddFinishedLvl(1003, 1.0f, RewardType::ONE_STAR);
        player->Wallet().SetSavedLvlId(1004);

        canvas = AddCanvas();
        screen = Engine().Instantiate(LvlSelectTemplates::kLvlSelectScreen, canvas);
        ASSERT_NE(screen, nullptr);
        Engine().Tick();
        // The screen gets one tick before it is focused and 16 after it, and the tests start from
        // that state.
        screen->GetComponent<MainMenuLvlSelectController>()->FocusScreen();
        for (int frame = 0; frame < 16; ++frame) Engine().Tick();
    }

    // Kept under the build's test output, to be looked at.
    void Keep(const std::string& name) {
        EXPECT_TRUE(renderer_->SaveCapture(test_support::TestOutputFolder("lvlselect_pixels") / name));
    }

    // Every label on screen: drawn as wide as its box at most, and some of its pixels in its
    // colour.
    void ExpectLabelsFitAndShow(const char* language) {
        // Labels are checked in the captured picture, so box and font size are both brought to
        // window pixels with this one factor.
        const float scale = std::min(static_cast<float>(kShotWidth) / engine::RectTransform::kReferenceSize.x,
                                     static_cast<float>(kShotHeight) / engine::RectTransform::kReferenceSize.y);
        int checked = 0;
        for (const engine::Text* text : screen->GetComponentsInChildren<engine::Text>()) {
            if (text->GetText().empty()) continue;
            const engine::UIRect box = text->GetComponent<engine::RectTransform>()->ScreenRect();
            const float left = box.xMin * scale;
            const float top = box.yMin * scale;
            const float width = box.Width() * scale;
            // A row scrolled partly past the top or bottom edge is skipped whole, because its
            // missing pixels would look like a missing label.
            const float height = box.Height() * scale;
            // Only what the window shows.
            if (top < 0.0f || top + height > static_cast<float>(kShotHeight)) continue;
            SCOPED_TRACE(std::string(language) + ": \"" + text->GetText() + "\"");
            const int pixels = static_cast<int>(std::lround(text->FontSize() * scale));
            const engine::SdlTextCache::Label label = renderer_->Texts().Get(text->GetText(), pixels);
            EXPECT_LE(static_cast<float>(label.width), width) << "wider than its box";
            // The height is judged loosely, as a line of text may be taller than its box: a box 20
            // pixels high allows up to 32.
            EXPECT_LE(static_cast<float>(label.height), height * 1.6f) << "far taller than its box";
            int inColour = 0;
            for (int y = static_cast<int>(top); y < static_cast<int>(top + height); ++y) {
                for (int x = static_cast<int>(left); x < static_cast<int>(left + width); ++x) {
                    // Counts pixels near the label's own colour. At least four are needed, so a
                    // text that fits but is hidden or never drawn still fails.
                    if (sdltest::ColorNear(Pixel(x, y), text->GetColor(), 0.12f)) ++inColour;
                }
            }
            EXPECT_GT(inColour, 3) << "nothing of the label is drawn";
            ++checked;
        }
        // Empty and cut-off labels are skipped above, so without this minimum the check could pass
        // having examined nothing.
        EXPECT_GE(checked, 5) << "too few labels on screen";
    }

    LanguageManager* languages = nullptr;
    engine::Object* canvas = nullptr;
    engine::Object* screen = nullptr;
};

TEST_F(LvlSelectPixelsTest, LabelsRenderAndFitTheirBoxesInEnglishAndGerman) {
    Keep("LvlSelect_EN.png");
    ExpectLabelsFitAndShow("EN");

    // The language changes on the screen that is already built, which also shows that existing
    // labels follow the switch. The ticks come before the picture so that it holds the new texts.
    languages->SetLanguage(Language::DE);
    for (int frame = 0; frame < 3; ++frame) Engine().Tick();
    Keep("LvlSelect_DE.png");
    ExpectLabelsFitAndShow("DE");
}

TEST_F(LvlSelectPixelsTest, EveryScenarioNameFitsItsBoxInEveryLanguage) {
    const auto* view = screen->GetComponent<Corvane::GUI::LvlSelect::MainMenuLvlSelectView>();
    ASSERT_FALSE(view->SpawnedRowsCollection.empty());
    // The first row's name label stands for all rows: its box width and font size are used for
    // every scenario name.
    const engine::Text& name =
        *view->SpawnedRowsCollection.front()->scenarioElement->scenarioName->GetComponent<engine::Text>();
    const float scale = static_cast<float>(kShotWidth) / engine::RectTransform::kReferenceSize.x;
    const float boxWidth = name.GetComponent<engine::RectTransform>()->LocalSize().x * scale;
    const int pixels = static_cast<int>(std::lround(name.FontSize() * scale));
    for (const Language language : {Language::PL, Language::EN, Language::DE, Language::FR}) {
        languages->SetLanguage(language);
        for (const Corvane::GUI::LvlSelect::ScenarioUIRow* row : view->SpawnedRowsCollection) {
            // The text is fetched by key and measured directly, so no tick is needed after the
            // switch and rows outside the window are covered too.
            const std::string text = languages->GetTextByKey(row->scenarioElement->CachedInfo().ScenarioNameKey());
            EXPECT_LE(static_cast<float>(renderer_->Texts().Get(text, pixels).width), boxWidth) << text;
        }
    }
}

TEST_F(LvlSelectPixelsTest, ThePathIsDrawnBetweenTwoButtons) {
    // In the gap between the third button and the lowest plate of the fourth (its name, or its
    // star times under the name), the line's colour lies over the shaded screen.
    const auto* view = screen->GetComponent<Corvane::GUI::LvlSelect::MainMenuLvlSelectView>();
    // Indices 2 and 3 are the third and fourth rows, and connection 2 is taken as the line between
    // them.
    ASSERT_GE(view->SpawnedRowsCollection.size(), 4u);
    const auto rectOf = [](const engine::Component& component) {
        return component.GetComponent<engine::RectTransform>()->ScreenRect();
    };
    const Corvane::GUI::LvlSelect::ScenarioUIElement& lower = *view->SpawnedRowsCollection[2]->scenarioElement;
    const Corvane::GUI::LvlSelect::ScenarioUIElement& upper = *view->SpawnedRowsCollection[3]->scenarioElement;
    const engine::Vector2 a = rectOf(*lower.button).Center();
    const engine::Vector2 b = rectOf(*upper.button).Center();
    // Y grows downwards, so yMax is a plate's bottom edge and yMin the top edge of the button
    // below it.
    float plateBottom = rectOf(*upper.scenarioName).yMax;
    // The star times count only when they exist and are shown; otherwise the name is the lowest
    // plate.
    if (upper.starTimesText != nullptr && upper.starTimesText->GetObject().ActiveInHierarchy()) {
        plateBottom = std::max(plateBottom, rectOf(*upper.starTimesText).yMax);
    }
    // The sample height is the middle of the gap: a plate ending at 460 and a button starting at
    // 500 give 480.
    const float gapY = (rectOf(*lower.button).yMin + plateBottom) * 0.5f;
    ASSERT_LT(plateBottom, rectOf(*lower.button).yMin) << "no gap between the rows";
    const engine::LineRenderer& line = *view->SpawnedConnectionsCollection[2];
    // Finds where the straight line between the button centres crosses that height. From (300,
    // 540) to (500, 340) at 480, along is -60 / -200 = 0.3, so the crossing is at x = 360; half
    // the line's width is then taken off.
    const float along = (gapY - a.y) / (b.y - a.y);
    const float lineX = a.x + along * (b.x - a.x) - 0.5f * line.width;
    const float scale = static_cast<float>(kShotWidth) / engine::RectTransform::kReferenceSize.x;
    const int x = static_cast<int>(std::lround(lineX * scale));
    const int y = static_cast<int>(std::lround(gapY * scale));
    // Taken 40 pixels to the right at the same height, as a sample of the screen beside the line.
    const engine::Color background = Pixel(x + 40, y);
    const engine::Color drawn = Pixel(x, y);
    EXPECT_TRUE(sdltest::ColorNear(drawn, line.color, 0.25f)) << "no line between the buttons";
    // Needed besides the colour check, which a background close to the line's colour would pass
    // with no line drawn.
    EXPECT_FALSE(sdltest::ColorNear(drawn, background, 0.1f));
}

}  // namespace
