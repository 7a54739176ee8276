#include <algorithm>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"
#include "ui/BattleHudFixture.h"

namespace {

struct WindowShape {
    const char* name;
    engine::Vector2 size;
};

void PrintTo(const WindowShape& shape, std::ostream* out) { *out << shape.name; }

// A rectangle in window pixels.
struct WindowBox {
    float left, top, right, bottom;
};

WindowBox ToWindow(const engine::UIRect& rect, engine::Vector2 window) {
    const engine::Vector2 reference = engine::RectTransform::kReferenceSize;
    const float scale = std::min(window.x / reference.x, window.y / reference.y);
    const engine::Vector2 offset{(window.x - reference.x * scale) * 0.5f, (window.y - reference.y * scale) * 0.5f};
    return {offset.x + rect.xMin * scale, offset.y + rect.yMin * scale, offset.x + rect.xMax * scale,
            offset.y + rect.yMax * scale};
}

engine::Object* FindNamedInHud(engine::Object& root, const std::string& name) {
    for (engine::Object* child : root.Children()) {
        if (child->Name() == name) return child;
        if (engine::Object* found = FindNamedInHud(*child, name)) return found;
    }
    return nullptr;
}

class HudWindowEdgesTest : public ::testing::TestWithParam<WindowShape> {
protected:
    WindowBox PanelBox(const char* name) {
        engine::Object* object = FindNamedInHud(*hud.hud, name);
        EXPECT_NE(object, nullptr) << name;
        if (object == nullptr) return {};
        return ToWindow(object->GetComponent<engine::RectTransform>()->ScreenRect(), GetParam().size);
    }

    BattleHudFixture hud;
};

// The HUD's panels keep to the window's edges whatever its shape: the menu button in the top
// right corner, the clock at the top, the shares on the left, the modes on the right. None of
// them sits in a band beside a 16:9 box, and none leaves the window.
TEST_P(HudWindowEdgesTest, ThePanelsSitAtTheWindowsEdges) {
    const engine::Vector2 window = GetParam().size;
    hud.battle.engine.SetScreenSize(window);
    hud.Start();
    const float scale = std::min(window.x / engine::RectTransform::kReferenceSize.x,
                                 window.y / engine::RectTransform::kReferenceSize.y);
    // The panels' own margins are 16 reference pixels; twice that is still at the edge.
    const float margin = 32.0f * scale;

    const WindowBox menu = PanelBox("MenuButton");
    EXPECT_NEAR(menu.right, window.x, margin) << "menu button off the right edge";
    EXPECT_NEAR(menu.top, 0.0f, margin) << "menu button off the top edge";
    const WindowBox clock = PanelBox("Strip");
    EXPECT_NEAR(clock.top, 0.0f, margin);
    EXPECT_NEAR((clock.left + clock.right) * 0.5f, window.x * 0.5f, 1.0f) << "the clock is centred";
    const WindowBox shares = PanelBox("Column");
    EXPECT_NEAR(shares.left, 0.0f, margin) << "share panel off the left edge";
    const WindowBox modes = PanelBox("Row");
    EXPECT_NEAR(modes.right, window.x, margin) << "mode panel off the right edge";

    for (const WindowBox& box : {menu, clock, shares, modes}) {
        EXPECT_GE(box.left, 0.0f);
        EXPECT_GE(box.top, 0.0f);
        EXPECT_LE(box.right, window.x);
        EXPECT_LE(box.bottom, window.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, HudWindowEdgesTest,
                         ::testing::Values(WindowShape{"Wide2400x1080", {2400.0f, 1080.0f}},
                                           WindowShape{"Tall1080x2400", {1080.0f, 2400.0f}},
                                           WindowShape{"Small800x450", {800.0f, 450.0f}},
                                           WindowShape{"Hd1280x720", {1280.0f, 720.0f}},
                                           WindowShape{"Full1920x1080", {1920.0f, 1080.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
