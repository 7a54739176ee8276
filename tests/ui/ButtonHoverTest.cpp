/*
 * Sends pointer samples and key presses to buttons on a test screen and checks when the hover veil
 * is drawn, when a touch stops hovering, and when a press fires the action. Queued pointer samples
 * are handled in the following engine tick, so each one is paired with a Tick before anything is
 * checked. The veil test runs every pointer case against both button kinds, which have to behave
 * alike. Every test run builds its own engine and screen, so no hover or click carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "UITestSupport.h"
#include "engine/core/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/PointerEventData.h"
#include "ui/framework/SizeButton.h"

namespace {

using engine::PointerInput;
using engine::Vector2;

// Both boxes are 200 wide and their positions are 400 apart, so they do not overlap and a point on
// one is off the other.
constexpr Vector2 kOverHoverButton{300.0f, 300.0f};
constexpr Vector2 kBesideHoverButton{700.0f, 300.0f};

// Whether the pointer left a light veil of the button's own shape drawn over it.
bool VeilDrawn(const engine::Object& button) {
    for (const engine::Object* child : button.Children()) {
        // A veil that exists but is hidden counts as not drawn, so the button may keep its veil
        // object between hovers.
        if (child->Name() != "HoverVeil" || !child->ActiveInHierarchy()) continue;
        const auto* veil = child->GetComponent<engine::Image>();
        const auto* shape = button.GetComponent<engine::Image>();
        // The veil must be visible and share the button's sprite, or it would shade a shape other
        // than the button's. A button without an image has no shape to match, so the answer is
        // false.
        return veil != nullptr && veil->GetColor().a > 0.0f && shape != nullptr && veil->Sprite() == shape->Sprite();
    }
    return false;
}

// Animated stands for SizeButton and Plain for the bare engine::Button.
enum class HoverButtonKind { Animated, Plain };

struct HoverCase {
    const char* name;
    bool touch;
    bool interactable;
    bool hasImage;
    // Where the pointer goes, one sample a frame; the veil is looked at after the last.
    std::vector<PointerInput::Kind> kinds;
    // Goes in step with kinds: points[i] is where kinds[i] happens, so both lists need the same
    // length.
    std::vector<Vector2> points;
    bool veil;
};

// GoogleTest finds this by its name and argument types and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const HoverCase& test, std::ostream* out) { *out << test.name; }

class ButtonHoverTest : public ::testing::TestWithParam<std::tuple<HoverButtonKind, HoverCase>> {};

TEST_P(ButtonHoverTest, TheVeilFollowsTheMouseAndNeverAFinger) {
    const auto& [kind, test] = GetParam();
    engine::Engine engine;
    uitest::UIScreen screen(engine);
    // Gives the pointer another object to land on when it leaves the button.
    screen.AddBox("Beside", kBesideHoverButton, {200.0f, 100.0f});
    engine::Object* root = screen.AddBox("Button", kOverHoverButton, {200.0f, 100.0f});
    if (test.hasImage) root->AddComponent<engine::Image>()->SetSprite("MainMenu/ButtonWideFill");
    if (kind == HoverButtonKind::Animated) {
        auto* button = root->AddComponent<SizeButton>();
        button->rootRect = root->GetComponent<engine::RectTransform>();
        button->SetInteractable(test.interactable);
    } else {
        // The plain button takes the flag as a field, while SizeButton above goes through its
        // setter.
        root->AddComponent<engine::Button>()->interactable = test.interactable;
    }
    for (std::size_t i = 0; i < test.kinds.size(); ++i) {
        // The touch flag is the only thing that tells a finger from the mouse here; both use the
        // left button and pointer 0.
        screen.input->QueuePointer({test.kinds[i], test.points[i], engine::PointerButton::Left, 0, test.touch});
        engine.Tick();
    }
    EXPECT_EQ(VeilDrawn(*root), test.veil);
}

const HoverCase kHoverCases[] = {
    {"MouseOver", false, true, true, {PointerInput::Kind::Move}, {kOverHoverButton}, true},
    {"MouseOverThenAway",
     false,
     true,
     true,
     {PointerInput::Kind::Move, PointerInput::Kind::Move},
     {kOverHoverButton, kBesideHoverButton},
     false},
    {"MousePressedOver",
     false,
     true,
     true,
     {PointerInput::Kind::Move, PointerInput::Kind::Down},
     {kOverHoverButton, kOverHoverButton},
     true},
    {"FingerHeldOn", true, true, true, {PointerInput::Kind::Down}, {kOverHoverButton}, false},
    {"FingerTapped",
     true,
     true,
     true,
     {PointerInput::Kind::Down, PointerInput::Kind::Up},
     {kOverHoverButton, kOverHoverButton},
     false},
    {"NotInteractable", false, false, true, {PointerInput::Kind::Move}, {kOverHoverButton}, false},
    {"NoImageToShade", false, true, false, {PointerInput::Kind::Move}, {kOverHoverButton}, false},
};

// Two kinds times seven cases give fourteen tests.
INSTANTIATE_TEST_SUITE_P(Buttons, ButtonHoverTest,
                         ::testing::Combine(::testing::Values(HoverButtonKind::Animated, HoverButtonKind::Plain),
                                            ::testing::ValuesIn(kHoverCases)),
                         [](const ::testing::TestParamInfo<ButtonHoverTest::ParamType>& info) {
                             // Joins kind and case into one name, such as "AnimatedMouseOver".
                             // GoogleTest needs these names to be unique and free of spaces, which
                             // is why the case names are written as single words.
                             return std::string(std::get<0>(info.param) == HoverButtonKind::Animated ? "Animated"
                                                                                                     : "Plain") +
                                    std::get<1>(info.param).name;
                         });

// A finger leaves nothing behind: after its release the button it touched is not hovered, so a
// later mouse over it starts a fresh hover.
TEST(ButtonHoverTest, AFingersReleaseEndsItsHover) {
    engine::Engine engine;
    uitest::UIScreen screen(engine);
    engine::Object* root = screen.AddBox("Button", kOverHoverButton, {200.0f, 100.0f});
    auto* button = root->AddComponent<engine::Button>();
    auto* events = engine.FindObjectOfType<engine::EventSystem>();
    // A finger has no move before its press, so the press itself must set the hover.
    screen.input->QueuePointer({PointerInput::Kind::Down, kOverHoverButton, engine::PointerButton::Left, 0, true});
    engine.Tick();
    EXPECT_EQ(events->Hovered(), button);
    screen.input->QueuePointer({PointerInput::Kind::Up, kOverHoverButton, engine::PointerButton::Left, 0, true});
    engine.Tick();
    // The release is still over the button, so it is the lifting of the finger that ends the
    // hover, not a move away.
    EXPECT_EQ(events->Hovered(), nullptr);
    EXPECT_EQ(button->GetState(), engine::Button::State::Normal);
}

// The first case has all three conditions met and fires once. Each other case turns off exactly
// one of them, so a failure points to the condition that is not respected.
TEST(ButtonKeyPressTest, AKeyPressFiresTheActionOnlyOfAShownInteractableButton) {
    struct Case {
        const char* name;
        bool interactable;
        bool shown;
        bool groupInteractable;
        int clicks;
    };
    for (const Case& test : {Case{"shown", true, true, true, 1}, Case{"not interactable", false, true, true, 0},
                             Case{"hidden", true, false, true, 0}, Case{"group closed", true, true, false, 0}}) {
        SCOPED_TRACE(test.name);
        engine::Engine engine;
        uitest::UIScreen screen(engine);
        engine::Object* root = screen.AddBox("Button", kOverHoverButton, {200.0f, 100.0f});
        root->AddComponent<engine::CanvasGroup>()->interactable = test.groupInteractable;
        auto* animated = root->AddComponent<SizeButton>();
        animated->SetInteractable(test.interactable);
        int clicks = 0;
        animated->onClick.Subscribe([&clicks] { ++clicks; });
        // Hidden only after the handler is subscribed, so zero clicks means that Press refused,
        // not that nobody was listening.
        root->SetActive(test.shown);
        // Press must also report the outcome: true when the action fired and false when it was
        // refused.
        EXPECT_EQ(animated->Press(), test.clicks == 1);
        EXPECT_EQ(clicks, test.clicks);
    }
}

}  // namespace
