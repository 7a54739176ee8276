/*
 * Draws the settings pop-up in four languages and checks that its labels fit their boxes and are
 * visible. The fixture opens a window, registers the UI templates and sets the language before the
 * pop-up manager is created. The test then shows the pop-up, runs some frames and saves a picture.
 * After that it walks the object tree for texts and compares each one's measured size and drawn
 * pixels with its box.
 */
#include <cmath>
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
#include "ui/PopUpManager.h"
#include "ui/SettingsPopUpController.h"
#include "ui/UITemplates.h"

namespace {

// The name becomes part of both the test name and the picture's file name, so it must be unique
// and alphanumeric.
struct PixelLanguage {
    Language language;
    const char* name;
};

// The settings drawn at 1280 x 720 in one language.
class SettingsPixelsTest : public sdltest::SdlFixture, public ::testing::WithParamInterface<PixelLanguage> {
protected:
    void SetUp() override {
        OpenWindow(1280, 720);
        engine::Engine& engine = Engine();
        UITemplates::Register(engine.GetTemplates());
        engine.CreateObject("EventSystem")->AddComponent<engine::EventSystem>()->screenSize = {1280.0f, 720.0f};
        // The preferences live in the scratch folder, so the run uses a file of its own.
        languagePrefs_ = std::make_unique<engine::Prefs>(scratch_ / "language.json");
        engine::Object* languageObject = engine.CreateObject("LanguageManager");
        // The object stays inactive while the component is set up, so that language,
        // system-language flag and preferences are all in place when it is activated.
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

    // Owns the preferences that the language manager reaches through a raw pointer; the two
    // pointers below own nothing.
    std::unique_ptr<engine::Prefs> languagePrefs_;
    LanguageManager* language_ = nullptr;
    PopUpManager* popUps_ = nullptr;
};

// Gathers non-empty texts depth first, parent before children. An inactive object ends the walk
// for its whole subtree, so hidden labels are not expected on screen. The pointers are borrowed
// from the tree and hold only while its objects live.
void CollectTexts(const engine::Object& object, std::vector<const engine::Text*>& texts) {
    if (!object.ActiveInHierarchy()) return;
    if (const auto* text = object.GetComponent<engine::Text>(); text != nullptr && !text->GetText().empty()) {
        texts.push_back(text);
    }
    for (const engine::Object* child : object.Children()) CollectTexts(*child, texts);
}

TEST_P(SettingsPixelsTest, EveryLabelIsDrawnInsideItsBox) {
    // The cast gives null if the call returns nothing or another kind of pop-up, and the next
    // assertion then stops the test.
    auto* settings = dynamic_cast<SettingsPopUpController*>(popUps_->ShowSettingsPopUp());
    ASSERT_NE(settings, nullptr);
    // Lets the pop-up run for a number of frames before the picture is taken.
    DrawFrames(30);
    ASSERT_TRUE(renderer_->HasCapture());
    const std::string picture = std::string("settings_") + GetParam().name + ".png";
    renderer_->SaveCapture(picture);

    // The reference screen letterboxed into 1280 x 720: a uniform scale, no offset.
    const float scale = 1280.0f / engine::RectTransform::kReferenceSize.x;
    std::vector<const engine::Text*> texts;
    CollectTexts(settings->GetObject(), texts);
    // Guards the loop below, which would pass without checking anything if no texts were found.
    ASSERT_GT(texts.size(), 15u);
    for (const engine::Text* text : texts) {
        SCOPED_TRACE(text->GetObject().Name() + ": " + text->GetText());
        const engine::UIRect box = text->GetComponent<engine::RectTransform>()->ScreenRect();
        // Font size is in reference units, so it is scaled and rounded to whole pixels before the
        // label is measured.
        const int pixels = static_cast<int>(std::lround(text->FontSize() * scale));
        const engine::SdlTextCache::Label label = renderer_->Texts().Get(text->GetText(), pixels);
        ASSERT_NE(label.texture, nullptr) << "the text is drawn";
        // Box sizes are scaled to window pixels as well. The extra pixel leaves room for rounding
        // the font size and the label's whole-pixel size.
        EXPECT_LE(static_cast<float>(label.width), box.Width() * scale + 1.0f);
        EXPECT_LE(static_cast<float>(label.height), box.Height() * scale + 1.0f);

        // Ink: pixels in the box brighter than every backdrop behind the labels.
        int ink = 0;
        // The box edges are scaled and cut to whole pixels, with the upper edge excluded, so
        // neighbouring boxes do not share a row or column.
        for (int y = static_cast<int>(box.yMin * scale); y < static_cast<int>(box.yMax * scale); ++y) {
            for (int x = static_cast<int>(box.xMin * scale); x < static_cast<int>(box.xMax * scale); ++x) {
                const engine::Color pixel = Pixel(x, y);
                if (pixel.r + pixel.g + pixel.b > 1.2f) ++ink;
            }
        }
        // Fitting is not enough: a label hidden or drawn in a dark colour would pass the size
        // checks but leave too few bright pixels.
        EXPECT_GT(ink, 10) << "the label shows in " << picture;
    }
}

// The last argument names each case after its language, so a failure reads PL or DE instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Languages, SettingsPixelsTest,
                         ::testing::Values(PixelLanguage{Language::PL, "PL"}, PixelLanguage{Language::EN, "EN"},
                                           PixelLanguage{Language::DE, "DE"}, PixelLanguage{Language::FR, "FR"}),
                         [](const ::testing::TestParamInfo<PixelLanguage>& info) { return info.param.name; });

}  // namespace
