/*
 * Checks the menus' pop-ups and the settings' full-screen switch in a real 1280 x 720 window. The
 * first suite runs once per language: it shows four pop-ups one after another, saves a picture of
 * each, gathers the visible texts from the object tree and compares their measured size and drawn
 * pixels with their boxes. The picture and the pixel check read the same captured frame, so frames
 * must be run between showing a pop-up and checking it. The second suite lends the window to the
 * engine and follows the switch from the pop-up to the window and its preferences and back.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/LanguageManager.h"
#include "engine/core/Object.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "sdl/SdlFixture.h"
#include "support/TestOutput.h"
#include "ui/framework/UISwitch.h"
#include "ui/framework/UITemplates.h"
#include "ui/popups/InfoNoticePopUpController.h"
#include "ui/popups/MenuPopUpTemplates.h"
#include "ui/popups/PopUpManager.h"
#include "ui/popups/SaveDamagedNotice.h"
#include "ui/popups/SettingsPopUpController.h"

namespace {

struct PixelLanguage {
    Language language;
    const char* name;
};

// The menus' pop-ups drawn at 1280 x 720 in one language; the pictures are kept beside the
// test program.
class SettingsPixelsTest : public sdltest::SdlFixture, public ::testing::WithParamInterface<PixelLanguage> {
protected:
    // The order matters: the templates are registered before the pop-up manager is instantiated
    // from one, and the language is chosen before any pop-up creates its labels.
    void SetUp() override {
        OpenWindow(1280, 720);
        engine::Engine& engine = Engine();
        UITemplates::Register(engine.GetTemplates());
        engine.CreateObject("EventSystem")->AddComponent<engine::EventSystem>()->screenSize = {1280.0f, 720.0f};
        languagePrefs_ = std::make_unique<engine::Prefs>(scratch_ / "language.json");
        engine::Object* languageObject = engine.CreateObject("LanguageManager");
        // Kept inactive while its fields are filled, so the language manager becomes active with
        // the tested language and its preferences already in place.
        languageObject->SetActive(false);
        language_ = languageObject->AddComponent<LanguageManager>();
        language_->language = GetParam().language;
        language_->useSystemLanguage = false;
        language_->prefs = languagePrefs_.get();
        languageObject->SetActive(true);
        popUps_ = engine.Instantiate(PopUpManager::kTypeName)->GetComponent<PopUpManager>();
    }

    void DrawFrames(int frames) {
        for (int i = 0; i < frames; ++i) Engine().Tick();
    }

    // Owns the preferences that the language manager holds as a bare pointer; they live in a file
    // of their own in the scratch folder.
    std::unique_ptr<engine::Prefs> languagePrefs_;
    LanguageManager* language_ = nullptr;
    PopUpManager* popUps_ = nullptr;
};

// Walks the tree depth first, parents before children. An inactive object ends its branch, while
// an object whose own text is empty or transparent is passed over and its children are still
// visited.
void CollectTexts(const engine::Object& object, std::vector<const engine::Text*>& texts) {
    if (!object.ActiveInHierarchy()) return;
    // Only what is drawn: a hidden note or a switch's faded word is not.
    if (const auto* text = object.GetComponent<engine::Text>();
        text != nullptr && text->Enabled() && text->Alpha() > 0.0f && !text->GetText().empty()) {
        texts.push_back(text);
    }
    for (const engine::Object* child : object.Children()) CollectTexts(*child, texts);
}

// Every label of the pop-up's drawn frame: not wider or taller than its box, and with ink in it.
void CheckLabels(engine::SdlRenderer& renderer, const PopUpController& popUp, const std::string& picture,
                 std::size_t atLeast, const std::function<engine::Color(int, int)>& pixelAt) {
    // The reference screen letterboxed into 1280 x 720: a uniform scale, no offset.
    const float scale = 1280.0f / engine::RectTransform::kReferenceSize.x;
    std::vector<const engine::Text*> texts;
    CollectTexts(popUp.GetObject(), texts);
    // Without a lower bound a pop-up that lost its labels would pass, since the loop below would
    // have nothing to check.
    EXPECT_GE(texts.size(), atLeast);
    for (const engine::Text* text : texts) {
        SCOPED_TRACE(picture + " " + text->GetObject().Name() + ": " + text->GetText());
        const engine::UIRect box = text->GetComponent<engine::RectTransform>()->ScreenRect();
        // The font size is in reference units; scaled and rounded it gives the whole pixel size
        // the text cache is asked for.
        const int pixels = static_cast<int>(std::lround(text->FontSize() * scale));
        const engine::SdlTextCache::Label label = renderer.Texts().Get(text->GetText(), pixels);
        ASSERT_NE(label.texture, nullptr) << "the text is drawn";
        // One pixel of slack absorbs the rounding of the font size, for instance from 17.6 to 18.
        EXPECT_LE(static_cast<float>(label.width), box.Width() * scale + 1.0f);
        EXPECT_LE(static_cast<float>(label.height), box.Height() * scale + 1.0f);

        // Ink: pixels in the box brighter than every backdrop behind the labels; a line fading
        // at the credits' edge is too faint to count.
        if (text->Alpha() < 0.9f) continue;
        // Only labels of at least 0.9 alpha get this far; the fit above was checked for fainter
        // ones too.
        int ink = 0;
        for (int y = static_cast<int>(box.yMin * scale); y < static_cast<int>(box.yMax * scale); ++y) {
            for (int x = static_cast<int>(box.xMin * scale); x < static_cast<int>(box.xMax * scale); ++x) {
                const engine::Color pixel = pixelAt(x, y);
                // The three channels together reach at most 3, so 1.2 is an average of 0.4: a grey
                // of 0.5 sums to 1.5 and counts, one of 0.3 sums to 0.9 and does not.
                if (pixel.r + pixel.g + pixel.b > 1.2f) ++ink;
            }
        }
        EXPECT_GT(ink, 10) << "the label shows";
    }
}

TEST_P(SettingsPixelsTest, EveryLabelOfTheMenusPopUpsIsDrawnInsideItsBox) {
    // CheckLabels is a free function, so the fixture's pixel reader is handed to it as a callable.
    const auto pixelAt = [this](int x, int y) { return Pixel(x, y); };
    const std::string language = GetParam().name;
    // One row of the table below; `labels` is the least number of visible texts, not an exact
    // count, and `show` opens the pop-up only when called.
    struct ShownPopUp {
        const char* name;
        std::size_t labels;
        std::function<PopUpController*()> show;
    };
    const ShownPopUp popUps[] = {
        {"settings", 18, [this] { return popUps_->ShowSettingsPopUp(); }},
        {"game_menu", 7, [this] { return popUps_->ShowGameMenuPopUp(); }},
        {"credits", 8, [this] { return popUps_->ShowCreditsPopUp(); }},
        {"notice", 4,
         [this]() -> PopUpController* {
             // The texts are filled in after showing. A null result is passed on, so that the
             // assertion in the loop below reports it under the row's name.
             auto* notice = popUps_->ShowPopUp<InfoNoticePopUpController>(MenuPopUpTemplates::kNoticePopUp, false);
             if (notice != nullptr) {
                 notice->RefreshPopUp(SaveDamagedNotice::kTitleKey, SaveDamagedNotice::kInfoKey,
                                      "/home/player/.local/share/corvane/GameSave/\n"
                                      "PlayerManagerSave.corVane.damaged-20261223-221500");
             }
             return notice;
         }},
    };
    for (const ShownPopUp& shown : popUps) {
        PopUpController* popUp = shown.show();
        ASSERT_NE(popUp, nullptr) << shown.name;
        // Frames have to run before the checks, as both the saved picture and the ink count come
        // from the last captured frame.
        DrawFrames(30);
        ASSERT_TRUE(renderer_->HasCapture());
        const std::string picture = std::string(shown.name) + "_" + language + ".png";
        EXPECT_TRUE(renderer_->SaveCapture(test_support::TestOutputFolder("menupopups_pixels") / picture));
        CheckLabels(*renderer_, *popUp, picture, shown.labels, pixelAt);
        popUp->ClosePopUp();
        // The closed pop-up gets twenty frames to leave before the next one is shown, so it does
        // not end up in the next picture.
        DrawFrames(20);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingsPixelsTest,
                         ::testing::Values(PixelLanguage{Language::PL, "PL"}, PixelLanguage{Language::EN, "EN"},
                                           PixelLanguage{Language::DE, "DE"}, PixelLanguage{Language::FR, "FR"}),
                         [](const ::testing::TestParamInfo<PixelLanguage>& info) { return info.param.name; });

}  // namespace

namespace {

class SettingsWindowTest : public sdltest::SdlFixture {};

// Follows the choice both ways: switch to window and preferences first, then, in a newly shown
// pop-up, window to switch. The second opening is what proves that the switch reads the window's
// state, because it read off at the first one.
TEST_F(SettingsWindowTest, TheFullScreenSwitchDrivesTheWindowWhichKeepsTheChoiceInItsPreferences) {
    OpenWindow(1280, 720);
    engine::Engine& engine = Engine();
    UITemplates::Register(engine.GetTemplates());
    // The engine gets a bare pointer to the fixture's window; it is set back to null at the end of
    // the test.
    engine.SetWindowControl(window_.get());
    auto* popUps = engine.Instantiate(PopUpManager::kTypeName)->GetComponent<PopUpManager>();
    auto* settings = dynamic_cast<SettingsPopUpController*>(popUps->ShowSettingsPopUp());
    ASSERT_NE(settings, nullptr);
    engine.Tick();
    UISwitch* fullscreen = settings->SettingsView()->fullscreenSwitch;
    ASSERT_TRUE(fullscreen->IsInteractable());
    EXPECT_FALSE(fullscreen->IsOn());

    fullscreen->SetIsOn(true);
    // No frame runs between flipping the switch and these checks, so the window and the stored
    // value must change within the call itself.
    EXPECT_TRUE(window_->IsFullscreen());
    EXPECT_EQ(prefs_->GetInt(engine::SdlWindow::kFullscreenPref), 1);
    settings->ClosePopUp();
    // Lets the closed pop-up finish before settings are asked for again.
    for (int i = 0; i < 20; ++i) engine.Tick();

    auto* again = dynamic_cast<SettingsPopUpController*>(popUps->ShowSettingsPopUp());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->SettingsView()->fullscreenSwitch->IsOn()) << "it shows the window's state";
    again->SettingsView()->fullscreenSwitch->SetIsOn(false);
    EXPECT_FALSE(window_->IsFullscreen());
    EXPECT_EQ(prefs_->GetInt(engine::SdlWindow::kFullscreenPref), 0);
    engine.SetWindowControl(nullptr);
}

}  // namespace
