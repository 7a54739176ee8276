/*
 * Opens an OK/Cancel question over the main menu in a headless run and compares the recorded draw
 * commands of its two buttons with the layout. Recording and the window size are set before the
 * run starts, and the draw list is read after 60 frames with the question open. For each button
 * the test takes its reference rectangle, maps it to window pixels, and finds the matching box and
 * label in the list. The same checks run for a window of the reference shape and for a wider one.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/drawing/DrawList.h"
#include "engine/headless/HeadlessRenderer.h"
#include "engine/widgets/RectTransform.h"
#include "screens/menupopups/MenuGameRun.h"
#include "ui/popups/InfoOKCancelPopUpController.h"
#include "ui/popups/InfoOkCancelPopUpView.h"

namespace {

using engine::DrawCommand;
using engine::DrawOp;
using menutest::MenuGameRun;

struct PopUpWindowCase {
    const char* name;
    engine::Vector2 window;
};

// Goes depth first with the object itself in front. The text may sit on a child of the button, so
// a label command can only be tied to its button through the ids of the whole subtree.
void CollectPopUpDrawIds(const engine::Object& object, std::vector<std::uint64_t>& ids) {
    ids.push_back(object.InstanceId());
    for (const engine::Object* child : object.Children()) CollectPopUpDrawIds(*child, ids);
}

bool PopUpDrawnBy(const std::vector<std::uint64_t>& ids, std::uint64_t id) {
    for (const std::uint64_t known : ids) {
        if (known == id) return true;
    }
    return false;
}

class PopUpDrawListTest : public testing::TestWithParam<PopUpWindowCase> {};

// The question's two buttons as the window backend would paint them, recorded without a window:
// each box where its rectangle is on the letterboxed reference screen, and its label drawn after
// the box (on top of it), centred in it, on the window's picture.
TEST_P(PopUpDrawListTest, EachButtonsLabelIsDrawnInsideItsBox) {
    const engine::Vector2 window = GetParam().window;
    MenuGameRun run;
    auto* renderer = dynamic_cast<engine::HeadlessRenderer*>(&run.engine.GetRenderer());
    ASSERT_NE(renderer, nullptr);
    renderer->SetRecording(true);
    // Renderer and engine are given the same size, and the expected pixels further down are worked
    // out from it too. Change one and the others have to follow.
    renderer->SetScreenSize(window);
    run.engine.SetScreenSize(window);
    run.Start();
    ASSERT_TRUE(run.RunUntil([] { return MenuGameRun::Scene() == SceneLabel::MAIN_MENU; }));
    MenuGameRun::PopUps().ShowOkCancelPopUp(
        "GUI_RETRY_INFO", [] {}, [] {});
    run.Frames(60);
    const auto* question = dynamic_cast<InfoOKCancelPopUpController*>(MenuGameRun::PopUps().OverlapPopUp());
    ASSERT_NE(question, nullptr);
    const InfoOkCancelPopUpView* view = question->InfoView();
    ASSERT_NE(view, nullptr);

    // The smaller ratio fits the whole reference screen into the window, and the space left over
    // is split evenly. 1280x720 gives 0.667 and no offset; 2400x1080 gives min(1.25, 1.0) = 1.0
    // and an offset of (240, 0).
    const float scale = std::min(window.x / 1920.0f, window.y / 1080.0f);
    const engine::Vector2 offset{(window.x - 1920.0f * scale) * 0.5f, (window.y - 1080.0f * scale) * 0.5f};
    const engine::DrawList& list = renderer->LastDrawList();
    for (const ButtonBase* button : {view->acceptButton, view->cancelButton}) {
        ASSERT_NE(button, nullptr);
        const engine::Object& object = button->GetObject();
        const engine::UIRect area = object.GetComponent<engine::RectTransform>()->ScreenRect();
        std::vector<std::uint64_t> ids;
        CollectPopUpDrawIds(object, ids);
        const DrawCommand* box = nullptr;
        std::size_t boxAt = 0;
        const DrawCommand* label = nullptr;
        std::size_t labelAt = 0;
        // Commands before the canvas start are not looked at. There is no early exit, so if
        // several commands match, the last one is kept, both for the box and for the label.
        for (std::size_t i = list.CanvasStart(); i < list.Size(); ++i) {
            const DrawCommand& command = list.Commands()[i];
            // The box has to carry the button's own id, while a label may come from the button or
            // from anything below it. Labels with empty text are passed over.
            if (command.op == DrawOp::ScreenSprite && command.object == object.InstanceId()) {
                box = &command;
                boxAt = i;
            } else if (command.op == DrawOp::ScreenLabel && PopUpDrawnBy(ids, command.object) &&
                       !list.Text(command).empty()) {
                label = &command;
                labelAt = i;
            }
        }
        ASSERT_NE(box, nullptr) << object.Name();
        ASSERT_NE(label, nullptr) << object.Name();
        // In the 2400 wide window a rectangle with xMin 100 is expected at 240 + 100 * 1.0 = 340.
        // The size is only scaled; the offset does not enter into it.
        EXPECT_NEAR(box->rect.x, offset.x + area.xMin * scale, 0.01f);
        EXPECT_NEAR(box->rect.y, offset.y + area.yMin * scale, 0.01f);
        EXPECT_NEAR(box->rect.width, area.Width() * scale, 0.01f);
        EXPECT_NEAR(box->rect.height, area.Height() * scale, 0.01f);
        EXPECT_GT(labelAt, boxAt) << "the label is drawn over its box";
        EXPECT_GT(label->point.x, box->rect.x) << list.Text(*label);
        EXPECT_LT(label->point.x, box->rect.x + box->rect.width) << list.Text(*label);
        EXPECT_GT(label->point.y, box->rect.y) << list.Text(*label);
        EXPECT_LT(label->point.y, box->rect.y + box->rect.height) << list.Text(*label);
        EXPECT_GT(label->pixels, 0);
        EXPECT_LT(static_cast<float>(label->pixels), box->rect.height) << "the text fits the box's height";
        EXPECT_GE(box->rect.x, 0.0f);
        EXPECT_LE(box->rect.x + box->rect.width, window.x);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PopUpDrawListTest,
                         testing::Values(PopUpWindowCase{"Small1280x720", {1280.0f, 720.0f}},
                                         PopUpWindowCase{"Wide2400x1080", {2400.0f, 1080.0f}}),
                         [](const testing::TestParamInfo<PopUpWindowCase>& info) { return info.param.name; });

}  // namespace
