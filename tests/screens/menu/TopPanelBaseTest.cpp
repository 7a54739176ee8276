/*
 * Tests how a header follows the visibility of the carousel screen it sits under. The header is a
 * child of a side screen on a CarouselStrip, so sliding there and away shows and hides it, and a
 * recording subclass lists the hooks that the base calls, in order. The last test covers the
 * base's own link from the back button to the carousel.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MenuCarouselFixture.h"
#include "ui/framework/ButtonBase.h"
#include "ui/menu/MainMenuTopPanelBase.h"

namespace {

using menutest::CarouselStrip;
using menutest::ScreenType;

// A header that writes down its hooks.
class RecordingTopPanel : public MainMenuTopPanelBase {
public:
    std::vector<std::string> hooks;

    void RefreshPanel() override { hooks.emplace_back("refresh"); }
    void AttachEvents() override { hooks.emplace_back("attach"); }
    void DetachEvents() override { hooks.emplace_back("detach"); }
};

struct HeaderOnStrip {
    HeaderOnStrip() {
        // Settling hides the side screens, so the header made below starts out inactive and no
        // hook runs yet.
        strip.Settle();
        engine::Object& screen = strip.Screen(ScreenType::LVL_SELECT_SCREEN).GetObject();
        engine::Object* header = strip.engine.CreateObject("Header", &screen);
        engine::Object* back = strip.engine.CreateObject("Back", header);
        backButton = back->AddComponent<ButtonBase>();
        panel = header->AddComponent<RecordingTopPanel>();
        // Set before the header is first shown, and so before its events are attached.
        panel->backButton = backButton;
    }

    CarouselStrip strip;
    ButtonBase* backButton = nullptr;
    RecordingTopPanel* panel = nullptr;
};

TEST(MainMenuTopPanelBaseTest, ShowingRefreshesThenAttachesAndHidingDetaches) {
    HeaderOnStrip header;
    EXPECT_TRUE(header.panel->hooks.empty()) << "made under a hidden screen";
    header.strip.SlideFully(ScreenType::LVL_SELECT_SCREEN);
    EXPECT_EQ(header.panel->hooks, (std::vector<std::string>{"refresh", "attach"}));
    header.strip.SlideFully(ScreenType::MAIN_SCREEN);
    EXPECT_EQ(header.panel->hooks, (std::vector<std::string>{"refresh", "attach", "detach"}));
    header.strip.SlideFully(ScreenType::LVL_SELECT_SCREEN);
    // The five are refresh, attach, detach, refresh and attach.
    EXPECT_EQ(header.panel->hooks.size(), 5u) << "shown again, refreshed again";
}

TEST(MainMenuTopPanelBaseTest, TheBackButtonSlidesToTheCentreOnlyWhileTheHeaderIsShown) {
    HeaderOnStrip header;
    header.strip.SlideFully(ScreenType::LVL_SELECT_SCREEN);
    header.backButton->onClick.Raise();
    EXPECT_EQ(header.strip.carousel->SelectedScreen(), ScreenType::MAIN_SCREEN);
    header.strip.FinishSlide();
    ASSERT_FALSE(header.strip.Shown(ScreenType::LVL_SELECT_SCREEN));

    // Hidden, the header no longer listens: a stray click does nothing.
    header.strip.SlideFully(ScreenType::UPGRADE_SCREEN);
    header.backButton->onClick.Raise();
    EXPECT_EQ(header.strip.carousel->SelectedScreen(), ScreenType::UPGRADE_SCREEN);
}

}  // namespace
