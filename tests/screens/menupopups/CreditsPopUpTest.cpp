/*
 * Tests the credits pop-up, in which a scrollbar value falling steadily to 0 moves a long list of
 * lines through a viewport, and the pop-up closes at the end. CreditsScreen sets up an engine with
 * the pop-up manager and opens the credits; the tests then read the model for the speed and the
 * view for the bar, the offset and the lines. They cover the pace and end of the roll, the text
 * and fading of the lines, and closing by the button.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Scrollbar.h"
#include "engine/widgets/Text.h"
#include "ui/UITestSupport.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/UITemplates.h"
#include "ui/popups/CreditsPopUpController.h"
#include "ui/popups/PopUpManager.h"

namespace {

// The pop-up manager with the game's templates on a screen of the reference size.
class CreditsScreen {
public:
    CreditsScreen() : screen(engine) {
        // The templates go in first, since the manager is then instantiated by name.
        UITemplates::Register(engine.GetTemplates());
        popUps = engine.Instantiate(PopUpManager::kTypeName)->GetComponent<PopUpManager>();
    }

    CreditsPopUpController* Show() {
        auto* credits = dynamic_cast<CreditsPopUpController*>(popUps->ShowCreditsPopUp());
        // An ASSERT cannot be used in a function that returns a value, so this only reports and
        // the callers assert on the result.
        EXPECT_NE(credits, nullptr);
        return credits;
    }
    // False for no pop-up and also for one of another type.
    bool Open() const { return dynamic_cast<CreditsPopUpController*>(popUps->OverlapPopUp()) != nullptr; }

    // Declared before the screen, which is constructed from it.
    engine::Engine engine;
    uitest::UIScreen screen;
    PopUpManager* popUps = nullptr;
};

// The first line whose label shows `text`, or none.
const engine::Text* LineShowing(const CreditsPopUpView& view, const std::string& text) {
    for (const engine::Text* line : view.LineTexts()) {
        // A substring match, since a label may hold more than the text looked for, such as a
        // holder and a licence.
        if (line->GetText().find(text) != std::string::npos) return line;
    }
    return nullptr;
}

TEST(CreditsPopUpTest, TheRollFallsFromItsStartByOneOverItsDurationEverySecondAndClosesAtZero) {
    CreditsScreen credits;
    CreditsPopUpController* shown = credits.Show();
    ASSERT_NE(shown, nullptr);
    CreditsPopUpModel& model = *shown->CreditsModel();
    CreditsPopUpView& view = *shown->CreditsView();
    ASSERT_GT(model.durationTimeS, 2.0f);
    // A roll of 40 s, for example, falls by 0.025 each second and so loses 1 over its whole
    // duration.
    EXPECT_FLOAT_EQ(model.StepValue, 1.0f / model.durationTimeS);
    EXPECT_FLOAT_EQ(view.creditsScrollbar->Value(), view.startValue);
    EXPECT_FLOAT_EQ(view.ScrollOffset(), 0.0f);
    ASSERT_GT(view.ContentHeight(), 700.0f) << "more lines than the viewport holds, so the roll moves";

    const float half = model.durationTimeS * 0.5f;
    uitest::RunSeconds(credits.engine, half);
    // The tolerance is two frames' worth of fall at 60 frames per second, as the frames run need
    // not add up to exactly half the duration.
    EXPECT_NEAR(view.creditsScrollbar->Value(), view.startValue - half * model.StepValue,
                2.0f * model.StepValue / 60.0f);
    EXPECT_GT(view.ScrollOffset(), 0.0f);
    EXPECT_TRUE(credits.Open());

    // Brings the total to one second more than the duration, which leaves time for the closing
    // itself.
    uitest::RunSeconds(credits.engine, half + 1.0f);
    EXPECT_FALSE(credits.Open()) << "closed once the bar reached 0";
}

TEST(CreditsPopUpTest, TheRollNamesTheLibrariesAndFontsWithTheirLicencesAndLinesFadeAtTheViewportsEdges) {
    CreditsScreen credits;
    CreditsPopUpController* shown = credits.Show();
    ASSERT_NE(shown, nullptr);
    const CreditsPopUpView& view = *shown->CreditsView();
    for (const char* name : {"SDL2", "SDL2_ttf", "SDL2_image", "SDL2_mixer", "FreeType", "JSON for Modern C++", "{fmt}",
                             "libarchive", "zlib", "DejaVu Sans"}) {
        EXPECT_NE(LineShowing(view, name), nullptr) << name;
    }
    // Without a language manager the licence keys themselves are shown, after the holder.
    EXPECT_NE(LineShowing(view, "Niels Lohmann · GUI_LICENSE_MIT"), nullptr);
    EXPECT_NE(LineShowing(view, "Tim Kientzle · GUI_LICENSE_BSD2"), nullptr);
    EXPECT_NE(LineShowing(view, "Bitstream, Inc. · GUI_LICENSE_BITSTREAM"), nullptr);

    // The content's parent is the viewport that bounds what can be seen of the lines.
    const engine::UIRect viewport =
        view.creditsContent->GetObject().Parent()->GetComponent<engine::RectTransform>()->ScreenRect();
    int shownLines = 0;
    for (const engine::Text* line : view.LineTexts()) {
        const float middle = line->GetComponent<engine::RectTransform>()->ScreenRect().Center().y;
        // The distance from the line's middle to the nearer edge, negative outside. In a viewport
        // from 0 to 700, a middle at 690 gives 10 and one at 710 gives -10.
        const float inside = std::min(middle - viewport.yMin, viewport.yMax - middle);
        EXPECT_EQ(line->GetObject().ActiveInHierarchy(), inside > 0.0f) << line->GetText();
        if (!line->GetObject().ActiveInHierarchy()) continue;
        ++shownLines;
        // Faded near the edges, whole in between.
        if (inside >= CreditsPopUpView::kEdgeFadeHeight) {
            EXPECT_FLOAT_EQ(line->Alpha(), 1.0f) << line->GetText();
        } else if (inside < CreditsPopUpView::kEdgeFadeHeight * 0.5f) {
            // Between half the fade height and the whole of it no alpha is checked.
            EXPECT_LT(line->Alpha(), 0.5f) << line->GetText();
        }
    }
    // Some lines must be shown and some hidden, or the loop would have met only one of the two
    // cases.
    EXPECT_GT(shownLines, 5);
    EXPECT_LT(shownLines, static_cast<int>(view.LineTexts().size()));
}

TEST(CreditsPopUpTest, TheCloseButtonEndsTheRollEarly) {
    CreditsScreen credits;
    CreditsPopUpController* shown = credits.Show();
    ASSERT_NE(shown, nullptr);
    uitest::RunSeconds(credits.engine, 0.5f);
    credits.screen.Click(
        shown->CreditsView()->closeButton->GetComponent<engine::RectTransform>()->ScreenRect().Center());
    // Both half seconds together stay below the two seconds that the first test demands of the
    // duration, so the roll cannot have ended by itself.
    uitest::RunSeconds(credits.engine, 0.5f);
    EXPECT_FALSE(credits.Open());
}

}  // namespace
