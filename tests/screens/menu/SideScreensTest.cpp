/*
 * Tests the two screens beside the menu's centre in both forms they can take. With the stock
 * templates a side shows a plain header whose back button leads to the centre. When templates are
 * registered under the side screens' names, those fill the sides instead and their controllers get
 * the focus calls. The registration has to come before the menu is instantiated, which is why it
 * is passed into MenuScene's constructor.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "engine/core/Templates.h"
#include "ui/framework/ButtonBase.h"
#include "ui/menu/CarouselScreen.h"
#include "ui/menu/CarouselScreenController.h"
#include "ui/menu/MainMenuTopPanelBase.h"

namespace {

using menutest::MenuScene;
using ScreenType = MainMenuCarouselController::ScreenType;

// A side screen's own controller, as the level select's and the tree's templates carry.
class JournalScreenController : public CarouselScreenController {
public:
    // Static because the controllers are created from a template, which leaves the test no moment
    // to hand them a journal. It outlives a test, so the one that reads it clears it first.
    inline static std::vector<std::string> journal;

    void FocusScreen() override { journal.push_back("focus " + GetObject().Name()); }
    void UnFocusScreen() override { journal.push_back("unfocus " + GetObject().Name()); }
};

// Neither template adds a header, so finding none later shows that the plain one was not built.
void RegisterOwnSideScreens(engine::Templates& templates) {
    for (std::string_view name : {MainMenuTemplates::kLvlSelectScreen, MainMenuTemplates::kTechnologyTreeScreen}) {
        templates.Register(std::string(name), [](engine::Object& root) {
            root.AddComponent<engine::RectTransform>()->Stretch();
            root.AddComponent<JournalScreenController>();
        });
    }
}

MainMenuTopPanelBase* PlainHeader(const CarouselScreen* screen) {
    // The sides are hidden when they are asked for their header, so the search has to take in
    // inactive objects.
    return screen->GetObject().GetComponentInChildren<MainMenuTopPanelBase>(true);
}

TEST(SideScreensTest, WithoutTheirOwnTemplatesTheSidesShowAHeaderWhoseBackButtonFacesTheCentre) {
    MenuScene scene;
    const struct {
        ScreenType side;
        bool backOnLeft;
    } sides[] = {{ScreenType::LVL_SELECT_SCREEN, true}, {ScreenType::UPGRADE_SCREEN, false}};
    // Each round ends back at the centre, so the second side starts from the same state as the
    // first.
    for (const auto& side : sides) {
        SCOPED_TRACE(static_cast<int>(side.side));
        CarouselScreen* screen = scene.carousel->GetScreen(side.side);
        ASSERT_NE(screen, nullptr);
        MainMenuTopPanelBase* header = PlainHeader(screen);
        ASSERT_NE(header, nullptr);
        ASSERT_NE(header->backButton, nullptr);

        scene.carousel->MakeTransitionToScreen(side.side);
        scene.FinishSlide();
        const engine::UIRect back = header->backButton->GetComponent<engine::RectTransform>()->ScreenRect();
        const float middle = engine::RectTransform::kReferenceSize.x * 0.5f;
        // The two checks together need the whole button on one side: one that straddles the middle
        // fails the check for its own side.
        EXPECT_EQ(back.xMax < middle, side.backOnLeft);
        EXPECT_EQ(back.xMin > middle, !side.backOnLeft);
        EXPECT_LT(back.yMax, engine::RectTransform::kReferenceSize.y * 0.2f) << "in the header along the top";

        scene.Click(*header->backButton);
        // The selection changes as soon as the slide starts, while the side is hidden only after
        // it has ended.
        EXPECT_EQ(scene.carousel->SelectedScreen(), ScreenType::MAIN_SCREEN);
        scene.FinishSlide();
        EXPECT_FALSE(MenuScene::Shown(screen));
    }
}

TEST(SideScreensTest, RegisteredScreenTemplatesTakeTheSidesAndAreFocusedWhileInView) {
    JournalScreenController::journal.clear();
    MenuScene scene(RegisterOwnSideScreens);
    for (ScreenType side : {ScreenType::LVL_SELECT_SCREEN, ScreenType::UPGRADE_SCREEN}) {
        const CarouselScreen* screen = scene.carousel->GetScreen(side);
        EXPECT_EQ(PlainHeader(screen), nullptr) << "the screen brings its own header";
        ASSERT_EQ(screen->screenControllers.size(), 1u);
        EXPECT_NE(dynamic_cast<JournalScreenController*>(screen->screenControllers[0]), nullptr);
    }
    EXPECT_TRUE(JournalScreenController::journal.empty()) << "hidden at the start, never focused";

    scene.Click(*scene.center->playButton);
    scene.FinishSlide();
    scene.carousel->MakeTransitionToScreen(ScreenType::UPGRADE_SCREEN);
    scene.FinishSlide();
    // The strip goes straight from one side to the other, and the screen coming in is focused
    // before the one going out is unfocused. The centre leaves no entry, as only the side
    // templates carry this controller.
    EXPECT_EQ(
        JournalScreenController::journal,
        (std::vector<std::string>{"focus LvlSelectScreen", "focus TechnologyTreeScreen", "unfocus LvlSelectScreen"}));
}

}  // namespace
