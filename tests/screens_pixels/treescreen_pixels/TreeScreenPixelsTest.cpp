/*
 * Checks the technology tree screen as drawn at 1280 x 720, alone in four languages and once
 * inside the whole menu. A shared fixture prepares the language, a player with some upgrades and
 * points, and the templates; the derived tests then create the screen and store it in `screen_`,
 * which the helpers read. Two kinds of check work together: one measures texts against their boxes
 * and needs no drawing, the other counts coloured pixels in the last captured frame and so needs a
 * frame after each change. The tests alter the wallet and the info box as they go, so their steps
 * depend on their order.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/LanguageManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "progression/PlayerManager.h"
#include "progression/TechnologyTreeManager.h"
#include "progression/TechnologyTreeSettings.h"
#include "sdl/SdlFixture.h"
#include "support/TestOutput.h"
#include "ui/framework/UITemplates.h"
#include "ui/menu/MainMenuCarouselController.h"
#include "ui/menu/MainMenuTechnologyTreeController.h"
#include "ui/menu/MainMenuTechnologyTreeView.h"
#include "ui/menu/MainMenuTemplates.h"
#include "ui/menu/TechnologyTreeTemplates.h"
#include "ui/menu/UpgradeInfoBox.h"
#include "ui/menu/UpgradeVisualizationElement.h"
#include "ui/menu/UpgradesTreePanelController.h"
#include "ui/menu/UpgradesTreePanelView.h"
#include "ui/popups/PopUpManager.h"

namespace {

// InkOf and the line check scale by the width alone, which holds only while the window has the
// shape of the reference screen.
constexpr int kTreeScreenPixelsShotWidth = 1280;
constexpr int kTreeScreenPixelsShotHeight = 720;

// A picture kept to be looked at, under the build's test output.
std::filesystem::path TreeScreenShotFile(const std::string& name) {
    return test_support::TestOutputFolder("treescreen_pixels") / name;
}

struct ShotLanguage {
    Language language;
    const char* name;
};

// Drawing into an offscreen window of a phone's landscape size, over the shipped tree and texts,
// for a player who owns a few upgrades and holds two points.
class TreeScreenDrawing : public sdltest::SdlFixture {
protected:
    // Must run before a screen is instantiated: the language, the managers, the player's holdings
    // and the templates are all in place when it returns. It creates no screen itself.
    void StartGame(Language language) {
        OpenWindow(kTreeScreenPixelsShotWidth, kTreeScreenPixelsShotHeight);
        engine::Engine& engine = Engine();
        engine::Object* languageObject = engine.CreateObject("LanguageManager");
        // Inactive while its fields are set, so that the manager becomes active with the requested
        // language already chosen.
        languageObject->SetActive(false);
        language_ = languageObject->AddComponent<LanguageManager>();
        language_->language = language;
        language_->useSystemLanguage = false;
        language_->prefs = prefs_.get();
        languageObject->SetActive(true);

        engine::Object* managers = engine.CreateObject("Managers");
        player_ = managers->AddComponent<PlayerManager>();
        managers->AddComponent<TechnologyTreeManager>();
        // The wallet decides the state of each upgrade on the screen. With these three owned and
        // two points in hand, upgrade 2100 can be bought; the tests rely on that and on its
        // changing when the points are gone.
        for (int owned : {1100, 1300, 2300}) player_->Wallet().AddUnlockedUpgrade(owned);
        player_->Wallet().SetUpgradePoints(2);
        player_->Wallet().SetKPoints(150);
        UITemplates::Register(engine.GetTemplates());
    }

    // Searches below `screen_` on each call, so it may be used only after a test has set that
    // pointer and while the panel exists.
    UpgradesGUI::UpgradesTreePanelView& Panel() const {
        return *screen_->GetComponentInChildren<UpgradesGUI::UpgradesTreePanelView>();
    }

    // Every active label whose text is wider or taller than its box at this window's scale.
    std::vector<std::string> LabelsOutsideTheirBoxes() {
        // The smaller of the two ratios is the scale at which the whole reference screen fits the
        // window.
        const float scale =
            std::min(static_cast<float>(kTreeScreenPixelsShotWidth) / engine::RectTransform::kReferenceSize.x,
                     static_cast<float>(kTreeScreenPixelsShotHeight) / engine::RectTransform::kReferenceSize.y);
        // Descriptions are returned rather than a flag, so comparing with an empty list prints
        // each offending label when a test fails.
        std::vector<std::string> outside;
        for (const engine::Text* text : screen_->GetComponentsInChildren<engine::Text>()) {
            if (text->GetText().empty()) continue;
            const auto* rect = text->GetObject().GetComponent<engine::RectTransform>();
            const engine::UIRect box = rect->ScreenRect();
            const auto pixels = static_cast<int>(std::lround(text->FontSize() * scale));
            const engine::SdlTextCache::Label label = renderer_->Texts().Get(text->GetText(), pixels);
            // A label may exceed its box by up to one pixel, which covers the rounding of the font
            // size to whole pixels.
            if (static_cast<float>(label.width) > box.Width() * scale + 1.0f ||
                static_cast<float>(label.height) > box.Height() * scale + 1.0f) {
                // An entry reads like: Title: "Some text" 120x18 in 110.000000x20.000000, the
                // drawn size first and the box second, both in pixels.
                outside.push_back(text->GetObject().Name() + ": \"" + text->GetText() + "\" " +
                                  std::to_string(label.width) + "x" + std::to_string(label.height) + " in " +
                                  std::to_string(box.Width() * scale) + "x" + std::to_string(box.Height() * scale));
            }
        }
        return outside;
    }

    // Pixels of a label's box, in the capture, of about the label's own colour.
    int InkOf(const engine::Text& text) const {
        // Reads the last captured frame, so a text changed since then is looked for in an outdated
        // picture. Positions without a captured pixel do not count.
        const float scale = static_cast<float>(kTreeScreenPixelsShotWidth) / engine::RectTransform::kReferenceSize.x;
        const engine::UIRect box = text.GetObject().GetComponent<engine::RectTransform>()->ScreenRect();
        int ink = 0;
        for (int y = static_cast<int>(box.yMin * scale); y < static_cast<int>(box.yMax * scale); ++y) {
            for (int x = static_cast<int>(box.xMin * scale); x < static_cast<int>(box.xMax * scale); ++x) {
                const std::optional<engine::Color> pixel = renderer_->CapturedPixel(x, y);
                if (pixel && sdltest::ColorNear(*pixel, text.GetColor(), 0.12f)) ++ink;
            }
        }
        return ink;
    }

    LanguageManager* language_ = nullptr;
    PlayerManager* player_ = nullptr;
    // Not owned. The derived fixture sets it in SetUp, the menu test only after the slide; the
    // helpers above dereference it unchecked.
    engine::Object* screen_ = nullptr;
};

// The screen on its own canvas, focused as the menu does when it slides in.
class TreeScreenPixelsTest : public TreeScreenDrawing, public ::testing::WithParamInterface<ShotLanguage> {
protected:
    void SetUp() override {
        StartGame(GetParam().language);
        // The screen is put on a canvas of its own, without the menu around it, so the focus call
        // that the menu would make has to be made here.
        screen_ = Engine().Instantiate(TechnologyTreeTemplates::kTechnologyTreeScreen, AddCanvas());
        ASSERT_NE(screen_, nullptr);
        auto* controller = screen_->GetComponent<MainMenuTechnologyTreeController>();
        ASSERT_NE(controller, nullptr);
        // One frame runs between creating the screen and focusing it, and the ninety after it let
        // the screen settle before a test captures anything.
        Engine().Tick();
        controller->FocusScreen();
        for (int frame = 0; frame < 90; ++frame) Engine().Tick();
    }
};

// Labels over the screen as drawn: each shows ink of its own colour inside its box.
std::vector<std::string> LabelsWithoutInk(const engine::Object& screen,
                                          const std::function<int(const engine::Text&)>& ink) {
    // The pixel counter comes in as a callable because InkOf is a protected member of the fixture,
    // out of reach for a free function.
    std::vector<std::string> blank;
    for (const engine::Text* text : screen.GetComponentsInChildren<engine::Text>()) {
        // Empty or fully transparent texts leave no ink by design and would be reported wrongly.
        if (text->GetText().empty() || text->GetColor().a <= 0.0f) continue;
        // Eight matching pixels still count as blank; nine are enough to pass.
        if (ink(*text) <= 8) blank.push_back(text->GetObject().Name() + ": \"" + text->GetText() + "\"");
    }
    return blank;
}

// Goes through one screen in stages: the tree as opened, each upgrade in the info box, the tree
// without points, and the advert note. Later stages build on the state left by earlier ones, so
// moving one changes what the others see.
TEST_P(TreeScreenPixelsTest, EveryLabelIsDrawnInsideItsBox) {
    const std::string language = std::string(GetParam().name);
    const auto ink = [this](const engine::Text& text) { return InkOf(text); };
    UpgradesGUI::UpgradesTreePanelView& panel = Panel();
    // One element per definition is required first, as the loops below visit only what was spawned
    // and would not notice a missing upgrade.
    ASSERT_EQ(panel.SpawnedUpgradesCollection.size(),
              TechnologyTree::TechnologyTreeSettings::Instance().TechnlogyUpgradesDefinitions().size());
    ASSERT_EQ(panel.SpawnedLinesCollection.size(), 25u);
    EXPECT_TRUE(renderer_->SaveCapture(TreeScreenShotFile("treescreen_" + language + ".png")));
    EXPECT_EQ(LabelsOutsideTheirBoxes(), std::vector<std::string>{});
    EXPECT_EQ(LabelsWithoutInk(*screen_, ink), std::vector<std::string>{});

    // Every line's middle that is clear of upgrades and of the header shows the line's colour.
    const float scale = static_cast<float>(kTreeScreenPixelsShotWidth) / engine::RectTransform::kReferenceSize.x;
    // The parent of the scrolled content is the visible part of the tree; lines outside it are not
    // drawn where the test would look.
    const engine::UIRect viewport =
        panel.technologyTreeContent->GetObject().Parent()->GetComponent<engine::RectTransform>()->ScreenRect();
    int linesSeen = 0;
    for (const auto& spawned : panel.SpawnedLinesCollection) {
        // A line's end points are relative to the centre of its object. With the centre at (500,
        // 300) and ends (0, 0) and (100, -40), the middle lies at (550, 280).
        const engine::Vector2 origin =
            spawned.line->GetObject().GetComponent<engine::RectTransform>()->ScreenRect().Center();
        const engine::Vector3 from = spawned.line->GetPosition(0);
        const engine::Vector3 to = spawned.line->GetPosition(1);
        const engine::Vector2 middle{origin.x + (from.x + to.x) * 0.5f, origin.y + (from.y + to.y) * 0.5f};
        // Both the point ten units above the middle and the one ten below must be in view, which
        // leaves out lines crossing right at the upper or lower edge.
        bool clear = viewport.Contains({middle.x, middle.y - 10.0f}) && viewport.Contains({middle.x, middle.y + 10.0f});
        for (const auto& [id, element] : panel.SpawnedUpgradesCollection) {
            engine::UIRect around = element->GetComponent<engine::RectTransform>()->ScreenRect();
            // An upgrade the player can buy has its halo around it.
            const bool halo = element->BehaviorState()->Kind() == TechnologyTreeManager::UpgradeState::AVAILABLE;
            // The halo is allowed for with a quarter of the upgrade's width on each side, so one
            // 80 wide is avoided by 20 units; other upgrades get a fixed 6.
            const float margin = halo ? around.Width() * 0.25f : 6.0f;
            around = {around.xMin - margin, around.yMin - margin, around.xMax + margin, around.yMax + margin};
            if (around.Contains(middle)) clear = false;
        }
        if (!clear) continue;
        ++linesSeen;
        // The middle was computed in reference units, so it is scaled to window pixels before the
        // drawn colour is read.
        EXPECT_TRUE(sdltest::ColorNear(Pixel(static_cast<int>(middle.x * scale), static_cast<int>(middle.y * scale)),
                                       spawned.line->color, 0.12f))
            << spawned.parentId << " to " << spawned.childId;
    }
    // Lines that are covered are skipped silently, so this keeps the loop from passing without
    // having looked at enough of them.
    EXPECT_GE(linesSeen, 3);

    // Each upgrade in turn in the info box: its name and effect lines must fit.
    for (const auto& [id, element] : panel.SpawnedUpgradesCollection) {
        // No frame is run here: the fit is worked out from the text and its box alone, without the
        // capture.
        element->BehaviorState()->ShowInfo(*panel.infoBox);
        EXPECT_EQ(LabelsOutsideTheirBoxes(), std::vector<std::string>{}) << "upgrade " << id;
    }
    // One with two effect lines, drawn.
    const UpgradesGUI::UpgradeVisualizationElement* shown = panel.GetElement(1100);
    ASSERT_NE(shown, nullptr);
    shown->BehaviorState()->ShowInfo(*panel.infoBox);
    // The ink check and the picture need the new contents on screen, hence a frame between
    // ShowInfo and the capture.
    Engine().Tick();
    EXPECT_TRUE(renderer_->SaveCapture(TreeScreenShotFile("treescreen_info_" + language + ".png")));
    const engine::Object& box = panel.infoBox->GetObject();
    EXPECT_EQ(LabelsWithoutInk(box, ink), std::vector<std::string>{});

    // With no point left the open upgrades say they need one; that longer line fits too.
    player_->Wallet().SetUpgradePoints(0);
    // The wallet was changed directly, and the upgrades get sixty frames to take on their new
    // state before it is read.
    for (int frame = 0; frame < 60; ++frame) Engine().Tick();
    const UpgradesGUI::UpgradeVisualizationElement* open = panel.GetElement(2100);
    ASSERT_NE(open, nullptr);
    // The same upgrade is AVAILABLE while the player has points, as the menu test asserts; without
    // any it falls back to UNLOCKED, the state whose info asks for a point.
    ASSERT_EQ(open->BehaviorState()->Kind(), TechnologyTreeManager::UpgradeState::UNLOCKED);
    open->BehaviorState()->ShowInfo(*panel.infoBox);
    Engine().Tick();
    EXPECT_EQ(LabelsOutsideTheirBoxes(), std::vector<std::string>{});
    EXPECT_TRUE(renderer_->SaveCapture(TreeScreenShotFile("treescreen_open_" + language + ".png")));

    // The note that no advert could be shown fits its box and shows.
    auto* view = screen_->GetComponent<MainMenuTechnologyTreeView>();
    ASSERT_NE(view, nullptr);
    view->ShowAdvertUnavailable();
    Engine().Tick();
    EXPECT_EQ(LabelsOutsideTheirBoxes(), std::vector<std::string>{});
    // Only the note's own object is searched for ink, since the rest of the screen was checked
    // before.
    EXPECT_EQ(LabelsWithoutInk(view->adsInfoText->GetObject(), ink), std::vector<std::string>{});
    EXPECT_TRUE(renderer_->SaveCapture(TreeScreenShotFile("treescreen_note_" + language + ".png")));
}

INSTANTIATE_TEST_SUITE_P(Languages, TreeScreenPixelsTest,
                         ::testing::Values(ShotLanguage{Language::EN, "en"}, ShotLanguage{Language::FR, "fr"},
                                           ShotLanguage{Language::DE, "de"}, ShotLanguage{Language::PL, "pl"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole menu, slid to the tree on its left.
class TreeScreenInMenuTest : public TreeScreenDrawing {};

// Covers what the screen on its own canvas cannot: the menu builds the tree itself, slides to it,
// and the result must fill the window's width. It then holds the buy button long enough to see the
// bar part filled.
TEST_F(TreeScreenInMenuTest, TheMenuSlidesToTheBuiltTreeOverTheWholeWindow) {
    StartGame(Language::EN);
    engine::Engine& engine = Engine();
    engine.Instantiate(PopUpManager::kTypeName);
    engine::Object* menu = engine.Instantiate(MainMenuTemplates::kMainMenu);
    ASSERT_NE(menu, nullptr);
    auto* carousel = menu->GetComponent<MainMenuCarouselController>();
    // The menu runs three frames before it is told to move.
    for (int frame = 0; frame < 3; ++frame) engine.Tick();
    carousel->MakeTransitionToScreen(MainMenuCarouselController::ScreenType::UPGRADE_SCREEN);
    // The duration in seconds is turned into frames at 60 a second, with 60 more as a reserve: a
    // slide of 0.5 s gives 30 + 60 = 90 frames.
    const int slideFrames = static_cast<int>(carousel->transitionDurationS * 60.0f) + 60;
    for (int frame = 0; frame < slideFrames; ++frame) engine.Tick();

    auto* controller = engine.FindObjectOfType<MainMenuTechnologyTreeController>();
    ASSERT_NE(controller, nullptr);
    // From here on the fixture's helpers work on the menu's own copy of the screen; Panel below
    // depends on this assignment.
    screen_ = &controller->GetObject();
    const engine::UIRect area = screen_->GetComponent<engine::RectTransform>()->ScreenRect();
    // The slide has ended when the screen runs from 0 to the full reference width, within half a
    // unit; stopping early would leave both edges shifted.
    EXPECT_NEAR(area.xMin, 0.0f, 0.5f);
    EXPECT_NEAR(area.xMax, engine::RectTransform::kReferenceSize.x, 0.5f);
    EXPECT_EQ(Panel().SpawnedUpgradesCollection.size(),
              TechnologyTree::TechnologyTreeSettings::Instance().TechnlogyUpgradesDefinitions().size());
    EXPECT_TRUE(renderer_->SaveCapture(TreeScreenShotFile("treescreen_menu_en.png")));
    EXPECT_EQ(LabelsOutsideTheirBoxes(), std::vector<std::string>{});
    const auto ink = [this](const engine::Text& text) { return InkOf(text); };
    EXPECT_EQ(LabelsWithoutInk(*screen_, ink), std::vector<std::string>{});

    // Half way through the hold on an upgrade the player can buy, the bar is filled half way.
    UpgradesGUI::UpgradeVisualizationElement* available = Panel().GetElement(2100);
    ASSERT_NE(available, nullptr);
    // Holding leads to a purchase only for an upgrade in this state, so the bar check below
    // depends on the two points given in StartGame.
    ASSERT_EQ(available->BehaviorState()->Kind(), TechnologyTreeManager::UpgradeState::AVAILABLE);
    UpgradesGUI::UpgradeInfoBox& box = *Panel().infoBox;
    available->BehaviorState()->ShowInfo(box);
    // The info box must show the upgrade before the hold starts, as the hold's progress is drawn
    // in that same box.
    available->BehaviorState()->OnHold(box);
    for (int frame = 0; frame < 90; ++frame) engine.Tick();
    EXPECT_TRUE(renderer_->SaveCapture(TreeScreenShotFile("treescreen_hold_en.png")));
    const float scale = static_cast<float>(kTreeScreenPixelsShotWidth) / engine::RectTransform::kReferenceSize.x;
    const engine::UIRect bar = box.buyProgressRoot->GetComponent<engine::RectTransform>()->ScreenRect();
    // `share` runs from 0 at the bar's left end to 1 at its right. For a bar starting at 200 and
    // 400 wide, 0.3 reads at 320 reference units, half way up the bar.
    const auto at = [&](float share) {
        return Pixel(static_cast<int>((bar.xMin + bar.Width() * share) * scale),
                     static_cast<int>(bar.Center().y * scale));
    };
    // Filled at 0.3 and unfilled at 0.7 puts the edge of the fill between those points, so the
    // test tolerates some frames more or less around the middle.
    EXPECT_TRUE(sdltest::ColorNear(at(0.3f), box.buyProgressSlider->GetColor()));
    EXPECT_FALSE(sdltest::ColorNear(at(0.7f), box.buyProgressSlider->GetColor()));
    // Ends the hold that OnHold began, so it is not left running when the test finishes.
    box.StopBuyHold();
}

}  // namespace
