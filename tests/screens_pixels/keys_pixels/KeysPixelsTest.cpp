/*
 * Plays the game with simulated keys, mouse moves and clicks, in four languages, and checks that
 * the texts it meets fit their boxes. Open builds the run, window, renderer and measuring cache,
 * then waits for the battle or the menu before switching language. The tests then alternate
 * between queued input and a number of frames that lets the game react. ExpectFits measures a
 * label with the font itself, while Shoot saves a picture for people to look at and compares it
 * with nothing. TearDown has to take the parts down in a fixed order.
 */
#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "screens_pixels/PixelTestWindow.h"

#include "common/CommonExtensions.h"
#include "content/LanguageManager.h"
#include "content/TutorialManager.h"
#include "engine/core/Engine.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "flow/TimeManager.h"
#include "screens/menupopups/MenuGameRun.h"
#include "support/ScopedEnvironment.h"
#include "support/SourceTree.h"
#include "support/TestOutput.h"
#include "ui/battle/PauseBanner.h"
#include "ui/battle/TopPanelUIView.h"
#include "ui/menu/MainMenuCenterView.h"
#include "ui/popups/SettingsPopUpController.h"
#include "ui/tutorial/TutorialPopUpController.h"

namespace {

constexpr int kKeysShotWidth = 1280;
constexpr int kKeysShotHeight = 720;

std::filesystem::path KeysShippedData() { return std::filesystem::path(test_support::SourceTreePath()) / "data"; }

struct KeysShotLanguage {
    Language language;
    const char* name;
};

// GoogleTest finds this overload through the parameter's namespace and uses it to show the
// language in its messages instead of raw bytes.
void PrintTo(const KeysShotLanguage& language, std::ostream* out) { *out << language.name; }

// The shipped game, started into a scenario or its menu, drawn into an offscreen 1280 x 720
// window opened on the game's own engine; the pictures are kept under the build's test output.
class KeysPixelsTest : public ::testing::TestWithParam<KeysShotLanguage> {
protected:
    // An ASSERT leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well. An empty scenario means the main menu.
    void Open(const std::string& scenario) {
        run = std::make_unique<menutest::MenuGameRun>(scenario);
        window = pixeltest::OpenWindow(environment, kKeysShotWidth, kKeysShotHeight);
        ASSERT_TRUE(window->IsOpen()) << window->Error();
        auto drawing = std::make_unique<engine::SdlRenderer>(*window, KeysShippedData());
        // The engine takes ownership two lines below; this plain pointer is valid only as long as
        // the engine keeps the renderer.
        renderer = drawing.get();
        // Frames are not captured by default, so Shoot has to ask for the one it wants.
        renderer->SetCaptureEveryFrame(false);
        run->engine.SetRenderer(std::move(drawing));
        window->PublishSize(run->engine);
        // This cache only measures labels for ExpectFits. It is built on the window's renderer, so
        // it must be gone before the window is.
        texts =
            std::make_unique<engine::SdlTextCache>(window->Renderer(), KeysShippedData() / "fonts" / "DejaVuSans.ttf");
        ASSERT_TRUE(texts->IsOpen());
        run->Start();
        ASSERT_TRUE(run->RunUntil([&scenario] {
            return scenario.empty() ? menutest::MenuGameRun::Scene() == SceneLabel::MAIN_MENU
                                    : menutest::MenuGameRun::InBattle();
        }));
        // The language changes once the scene is up, and the 60 frames give the labels time to
        // follow before a test reads them.
        LanguageManager::Instance()->SetLanguage(GetParam().language);
        run->Frames(60);
    }
    // The run goes first because its engine owns a renderer built on the window, and the window
    // goes last. Leaving this to the members' own destruction would destroy the window before the
    // run. Resetting an empty pointer does nothing, so an Open that stopped half-way is handled
    // too.
    void TearDown() override {
        run.reset();
        texts.reset();
        window.reset();
    }

    // The capture is requested before the frame it applies to, and saved after it. The language is
    // added to the name: "paused" in Polish becomes paused_PL.png.
    void Shoot(const std::string& name) {
        renderer->CaptureNextFrame();
        run->Frames(1);
        const std::filesystem::path folder = test_support::TestOutputFolder("keys_pixels");
        EXPECT_TRUE(renderer->SaveCapture(folder / (name + "_" + GetParam().name + ".png")));
    }

    // The label's text, drawn at the window's scale, fits its box.
    void ExpectFits(const engine::Text& label) {
        const float scale = static_cast<float>(kKeysShotWidth) / engine::RectTransform::kReferenceSize.x;
        const engine::UIRect box = label.GetComponent<engine::RectTransform>()->ScreenRect();
        // The font size is rounded to whole pixels, halves upwards: at a scale of 0.5 a size of 25
        // gives 12.5 and is measured at 13.
        const engine::SdlTextCache::Label drawn =
            texts->Get(label.GetText(), static_cast<int>(std::lround(label.FontSize() * scale)));
        SCOPED_TRACE(label.GetText());
        EXPECT_LE(static_cast<float>(drawn.width), box.Width() * scale);
        EXPECT_LE(static_cast<float>(drawn.height), box.Height() * scale);
    }

    ScopedEnvironment environment;
    std::unique_ptr<menutest::MenuGameRun> run;
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::SdlTextCache> texts;
    engine::SdlRenderer* renderer = nullptr;
};

TEST_P(KeysPixelsTest, ThePauseBannerReadsInsideItsBoxOverTheBoard) {
    ASSERT_NO_FATAL_FAILURE(Open("Scenario01"));
    run->Key(engine::KeyCode::Space);
    run->Frames(2);
    const auto* panel = run->engine.FindObjectOfType<TopPanelUIView>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->pauseBanner->IsShown());
    const auto* label = panel->pauseBanner->box->GetComponentInChildren<engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), CommonExtensions::Localize(PauseBanner::kTextKey));
    ExpectFits(*label);
    Shoot("paused");
    // The R key is pressed while the pause is still on; this last step is only photographed.
    run->Key(engine::KeyCode::R);
    run->Frames(20);
    Shoot("retry_question");
}

TEST_P(KeysPixelsTest, TheMenusNewButtonsFitTheirLabels) {
    ASSERT_NO_FATAL_FAILURE(Open(""));
    const auto* view = run->engine.FindObjectOfType<MainMenuCenterView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->quitButton->GetObject().ActiveInHierarchy()) << "a window offers Quit";
    ExpectFits(*view->quitButton->GetObject().GetComponentInChildren<engine::Text>());
    // The mouse over Play, in the window's pixels.
    const float toWindow = static_cast<float>(kKeysShotWidth) / engine::RectTransform::kReferenceSize.x;
    // ScreenRect is in reference units but the input queue takes window pixels, hence the factor.
    run->input->QueueMouseMove(menutest::RectOf(view->playButton).ScreenRect().Center() * toWindow);
    run->Frames(2);
    EXPECT_TRUE(view->playButton->IsHoverShown());
    Shoot("menu_hover_play");

    TutorialManager::Instance()->ShowTutorial(TutorialType::GAMEPLAY_INTRO);
    run->Frames(30);
    auto* tutorial = menutest::MenuGameRun::Current<TutorialPopUpController>();
    ASSERT_NE(tutorial, nullptr);
    ExpectFits(*tutorial->CurrentView()->skipBtn->GetObject().GetComponentInChildren<engine::Text>());
    Shoot("tutorial_skip");
    // The tutorial is closed and given 30 frames to go before the settings are opened, so the two
    // do not mix.
    tutorial->ClosePopUp();
    run->Frames(30);

    menutest::MenuGameRun::PopUps().ShowSettingsPopUp();
    run->Frames(20);
    auto* settings = menutest::MenuGameRun::Current<SettingsPopUpController>();
    ASSERT_NE(settings, nullptr);
    run->input->QueueClick(menutest::RectOf(settings->SettingsView()->resetButton).ScreenRect().Center() * toWindow);
    run->Frames(20);
    // The question lies over the settings as an overlapping pop-up, so it is looked up there and
    // not as the current one.
    ASSERT_NE(menutest::MenuGameRun::PopUps().OverlapPopUp(), nullptr) << "the reset asks first";
    Shoot("reset_question");
}

INSTANTIATE_TEST_SUITE_P(Languages, KeysPixelsTest,
                         ::testing::Values(KeysShotLanguage{Language::PL, "PL"}, KeysShotLanguage{Language::EN, "EN"},
                                           KeysShotLanguage{Language::DE, "DE"}, KeysShotLanguage{Language::FR, "FR"}),
                         [](const ::testing::TestParamInfo<KeysShotLanguage>& info) { return info.param.name; });

}  // namespace
