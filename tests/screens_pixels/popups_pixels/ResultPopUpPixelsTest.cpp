/*
 * Plays real games to a win or a loss and checks the result pop-ups as drawn in an offscreen
 * window, once per language. A test calls OpenGame first, then drives the game to its pop-up and
 * runs frames until it has settled. Shoot captures one frame and saves it, and the label checks
 * afterwards read that captured frame, so they must follow it with the same pop-up still showing.
 * Label sizes are measured with a text cache of the fixture's own, while the colours come from
 * what the game's renderer drew.
 */
#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screens_pixels/PixelTestWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "screens/popups/ResultPopUpFixture.h"
#include "support/ScopedEnvironment.h"
#include "support/SourceTree.h"
#include "support/TestOutput.h"
#include "ui/popups/InfoOKCancelPopUpController.h"
#include "ui/popups/LosePopUpController.h"
#include "ui/popups/MainMenuScenarioElement.h"
#include "ui/popups/SelectScenarioPopUpController.h"
#include "ui/popups/WinPopUpController.h"

namespace {

// The width alone gives the scale in Pixels and ExpectLabelsFit, and no offset is added, so both
// numbers must keep the 16:9 shape.
constexpr int kResultPixelsShotWidth = 1280;
constexpr int kResultPixelsShotHeight = 720;

std::filesystem::path ShippedData() { return std::filesystem::path(test_support::SourceTreePath()) / "data"; }

const char* ShotLanguageName(Language language) {
    switch (language) {
        case Language::PL: return "PL";
        case Language::EN: return "EN";
        case Language::DE: return "DE";
        case Language::FR: return "FR";
    }
    return "?";
}

// A result pop-up of a real game drawn into an offscreen 1280 x 720 window. The window is
// opened after the game, on the game's own engine, and closed after it.
class ResultPixelsTest : public testing::TestWithParam<Language> {
protected:
    // Builds the game first, then the window, then a renderer on that window which is handed to
    // the game's engine. The window size is published last, once the engine has its renderer.
    void OpenGame(bool lastScenario = false) {
        game.emplace(GetParam(), lastScenario);
        window = pixeltest::OpenWindow(environment, kResultPixelsShotWidth, kResultPixelsShotHeight);
        ASSERT_TRUE(window->IsOpen()) << window->Error();
        auto drawing = std::make_unique<engine::SdlRenderer>(*window, ShippedData());
        // The engine takes ownership of the renderer below; this bare pointer stays usable only as
        // long as the game holds it.
        renderer = drawing.get();
        // Frames are read back only where a test looks at them.
        renderer->SetCaptureEveryFrame(false);
        game->Engine().SetRenderer(std::move(drawing));
        window->PublishSize(game->Engine());
        // Used only for measuring. It works on the window's SDL renderer, so it must be gone
        // before the window is.
        texts = std::make_unique<engine::SdlTextCache>(window->Renderer(), ShippedData() / "fonts" / "DejaVuSans.ttf");
        ASSERT_TRUE(texts->IsOpen());
    }

    // The window's pixels of a reference rectangle (the 16:9 window needs no letterbox).
    static SDL_Rect Pixels(const engine::UIRect& area) {
        const float scale = static_cast<float>(kResultPixelsShotWidth) / engine::RectTransform::kReferenceSize.x;
        // The corner is rounded down and the size up: an area starting at 10.6 pixels and 20.2
        // wide becomes x 10, width 21.
        return {static_cast<int>(std::floor(area.xMin * scale)), static_cast<int>(std::floor(area.yMin * scale)),
                static_cast<int>(std::ceil(area.Width() * scale)), static_cast<int>(std::ceil(area.Height() * scale))};
    }

    // One matching pixel is enough and ends the search. A match allows each channel to differ by
    // less than 0.06, about 15 of 255 steps; alpha is not compared, and positions without a
    // captured pixel are skipped.
    bool HasTextColour(const SDL_Rect& box, const engine::Color& colour) const {
        for (int y = box.y; y < box.y + box.h; ++y) {
            for (int x = box.x; x < box.x + box.w; ++x) {
                const std::optional<engine::Color> pixel = renderer->CapturedPixel(x, y);
                if (pixel && std::abs(pixel->r - colour.r) < 0.06f && std::abs(pixel->g - colour.g) < 0.06f &&
                    std::abs(pixel->b - colour.b) < 0.06f) {
                    return true;
                }
            }
        }
        return false;
    }

    // Every shown label under `root` is drawn inside its box, and its drawn text fits the box.
    void ExpectLabelsFit(const engine::Object& root, int expectedLabels) {
        const float scale = static_cast<float>(kResultPixelsShotWidth) / engine::RectTransform::kReferenceSize.x;
        int checked = 0;
        for (const engine::Text* label : root.GetComponentsInChildren<engine::Text>()) {
            // An empty label leaves no colour to find, so it is neither checked nor counted.
            if (label->GetText().empty()) continue;
            const auto* rect = label->GetComponent<engine::RectTransform>();
            ASSERT_NE(rect, nullptr) << label->GetObject().Name();
            SCOPED_TRACE(label->GetObject().Parent()->Name() + "/" + label->GetObject().Name() + " \"" +
                         label->GetText() + "\"");
            const SDL_Rect box = Pixels(rect->ScreenRect());
            const engine::SdlTextCache::Label drawn =
                texts->Get(label->GetText(), static_cast<int>(std::lround(label->FontSize() * scale)));
            EXPECT_LE(drawn.width, box.w);
            EXPECT_LE(drawn.height, box.h);
            EXPECT_TRUE(HasTextColour(box, label->GetColor())) << "nothing of the text is drawn in its box";
            ++checked;
        }
        EXPECT_EQ(checked, expectedLabels);
    }

    // Draws one more frame, keeps it and writes it under the build's test output.
    void Shoot(const std::string& name) {
        // Continuous capture is off, so the request has to come before the frame that is to be
        // kept.
        renderer->CaptureNextFrame();
        game->Frames(1);
        const std::filesystem::path folder = test_support::TestOutputFolder("popups_pixels");
        EXPECT_TRUE(renderer->SaveCapture(folder / (name + "_" + ShotLanguageName(GetParam()) + ".png")));
    }

    // Members are destroyed in reverse order: the game goes first with its engine and renderer,
    // then the measuring cache, then the window they both draw with, and the environment last.
    // Reordering these declarations would destroy the window under its users.
    ScopedEnvironment environment;
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::SdlTextCache> texts;
    std::optional<popuptest::ResultPopUpFixture> game;
    engine::SdlRenderer* renderer = nullptr;
};

TEST_P(ResultPixelsTest, EveryLabelOfTheWinPopUpIsDrawnInsideItsBox) {
    OpenGame();
    game->Win(95000.0f);
    auto* win = dynamic_cast<WinPopUpController*>(game->popUps->CurrentPopUp());
    ASSERT_NE(win, nullptr);
    game->Frames(60);
    Shoot("win_countdown");
    // The first picture shows the countdown; these 300 further frames must outlast it, or its
    // label would join the count below. The expected total is 1 + 3 + 6 + 4 + 3 = 17.
    game->Frames(5 * 60);
    Shoot("win");
    // Title, three stars, three rows of two, four buttons, the summary chart's start and end
    // times and its largest count; the countdown is gone.
    ExpectLabelsFit(win->GetObject(), 17);
}

TEST_P(ResultPixelsTest, TheLossAndItsQuestionFitTheirBoxes) {
    OpenGame();
    game->Lose(95000.0f);
    auto* loss = dynamic_cast<LosePopUpController*>(game->popUps->CurrentPopUp());
    // A loss brings up two pop-ups at once: the result as the current one and a question lying
    // over it, each fetched through its own getter.
    auto* question = dynamic_cast<InfoOKCancelPopUpController*>(game->popUps->OverlapPopUp());
    ASSERT_NE(loss, nullptr);
    ASSERT_NE(question, nullptr);
    game->Frames(30);
    Shoot("lose_question");
    ExpectLabelsFit(question->GetObject(), 3);
    // Declining the question leaves the loss pop-up alone, and the frames after it let the
    // question disappear before the second picture.
    question->OnCancel();
    game->Frames(30);
    Shoot("lose");
    // Title, three stars, two rows of two, three buttons and the chart's three labels.
    ExpectLabelsFit(loss->GetObject(), 14);
}

TEST_P(ResultPixelsTest, TheLossesScenarioListShowsALockedScenarioLocked) {
    OpenGame();
    game->Lose(95000.0f);
    // The question is closed first, so that the loss pop-up beneath it can be used.
    game->popUps->OverlapPopUp()->ClosePopUp();
    game->Frames(30);
    auto* loss = dynamic_cast<LosePopUpController*>(game->popUps->CurrentPopUp());
    ASSERT_NE(loss, nullptr);
    loss->ShowScenarioSelectButtonClick();
    game->Frames(30);
    // The list has replaced the loss as the current pop-up; were the loss still current, this cast
    // would give null.
    auto* list = dynamic_cast<SelectScenarioPopUpController*>(game->popUps->CurrentPopUp());
    ASSERT_NE(list, nullptr);
    Shoot("lose_list");
    // Header, back, the open first scenario's name and the locked second one's "2. ???".
    ExpectLabelsFit(list->GetObject(), 4);
    // Index 1 is the second entry, the one expected to be locked.
    const MainMenuScenarioElement& locked = *list->ScenarioView()->SpawnedScenariosCollection.at(1);
    ASSERT_TRUE(locked.IsLocked());
    const auto* locker = locked.lockerIconObj->GetComponent<engine::Image>();
    ASSERT_NE(locker, nullptr);
    // The greyed entry is dark; the locker's shape stands out bright on it.
    const SDL_Rect box = Pixels(locker->GetComponent<engine::RectTransform>()->ScreenRect());
    int bright = 0;
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
            const std::optional<engine::Color> pixel = renderer->CapturedPixel(x, y);
            if (pixel && pixel->r + pixel->g + pixel->b > 1.2f) ++bright;
        }
    }
    // More than a tenth of the box must be bright: a box of 40 x 40 pixels needs at least 161 such
    // pixels, which a few stray ones cannot reach.
    EXPECT_GT(bright, box.w * box.h / 10) << "the locker is drawn";
}

TEST_P(ResultPixelsTest, TheQuestionBeforeReplacingASavedBattleFitsItsBox) {
    OpenGame();
    // With a saved battle of the second scenario in the wallet, the load below is refused with
    // false and a question is shown instead.
    game->player->Wallet().SetSavedLvlId(popuptest::ResultPopUpFixture::kSecondScenarioId);
    EXPECT_FALSE(game->game->LoadGameScene("ResultsFirst", false));
    auto* question = dynamic_cast<InfoOKCancelPopUpController*>(game->popUps->OverlapPopUp());
    ASSERT_NE(question, nullptr);
    game->Frames(30);
    Shoot("replace_saved_question");
    ExpectLabelsFit(question->GetObject(), 3);
}

INSTANTIATE_TEST_SUITE_P(Languages, ResultPixelsTest,
                         testing::Values(Language::PL, Language::EN, Language::DE, Language::FR),
                         [](const testing::TestParamInfo<Language>& info) { return ShotLanguageName(info.param); });

}  // namespace
