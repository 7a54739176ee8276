/*
 * Exercises the widget layer through a headless engine: layout of rectangles, choice of the widget
 * under the pointer, pointer states and clicks, and the values and events of the single widgets.
 * Most tests place boxes on a UIScreen, whose input helpers queue an event and run one frame, so
 * its effects can be checked right after the call. Input queued directly on the backend needs an
 * explicit Tick before its result can be seen. Positions are in pixels of a 1920 by 1080 reference
 * screen, counted from the top left corner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/core/Debug.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Scrollbar.h"
#include "engine/widgets/Toggle.h"

namespace {

using engine::Vector2;

TEST(UIRectTest, RectanglesAreLaidOutOnTheReferenceScreen) {
    engine::Engine engine;
    uitest::UIScreen screen(engine);
    engine::Object* panel = engine.CreateObject("Panel", screen.canvas);
    auto* panelRect = panel->AddComponent<engine::RectTransform>();
    panelRect->SetSizeDelta({400.0f, 200.0f});
    panelRect->SetAnchoredPosition({100.0f, 0.0f});
    engine::Object* fill = engine.CreateObject("Fill", panel);
    fill->AddComponent<engine::RectTransform>()->Stretch();

    // The panel sits 100 right of the screen's centre (960, 540), so its centre is (1060, 540).
    // Half of 400 by 200 on each side gives x 860 to 1260 and y 440 to 640.
    const engine::UIRect box = panelRect->ScreenRect();
    EXPECT_FLOAT_EQ(box.xMin, 860.0f);
    EXPECT_FLOAT_EQ(box.xMax, 1260.0f);
    EXPECT_FLOAT_EQ(box.yMin, 440.0f);
    EXPECT_FLOAT_EQ(box.yMax, 640.0f);
    // A scaled parent scales its stretched child around the parent's centre.
    panel->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    // The stretched child takes the panel's 400 pixels and the scale doubles them to 800, while
    // the centre stays at 1060.
    const engine::UIRect grown = fill->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(grown.Width(), 800.0f);
    EXPECT_FLOAT_EQ(grown.Center().x, 1060.0f);

    // A window twice the reference size maps back onto it; a wider one is letterboxed.
    const Vector2 doubled = engine::Canvas::ScreenToReference({1920.0f, 1080.0f}, {3840.0f, 2160.0f});
    EXPECT_FLOAT_EQ(doubled.x, 960.0f);
    EXPECT_FLOAT_EQ(doubled.y, 540.0f);
    // A window 2400 wide and 1080 high keeps scale 1 and has 480 pixels to spare, 240 on each
    // side. Window x 240 is therefore the left edge of the reference screen.
    const Vector2 wide = engine::Canvas::ScreenToReference({240.0f, 0.0f}, {2400.0f, 1080.0f});
    EXPECT_FLOAT_EQ(wide.x, 0.0f);
}

TEST(UIHitTestTest, TheTopMostRectangleUnderThePointerWins) {
    // arrange is a plain function pointer, so the lambdas cannot capture anything and get the
    // screen and both boxes as arguments.
    struct Case {
        const char* name;
        // Changes the scene of two overlapping boxes "Under" (made first) and "Over".
        void (*arrange)(uitest::UIScreen&, engine::Object& under, engine::Object& over);
        const char* expected;  // the hit box's name, or "" for none
    };
    const std::vector<Case> cases = {
        {"later sibling is above", [](uitest::UIScreen&, engine::Object&, engine::Object&) {}, "Over"},
        {"inactive box is skipped",
         [](uitest::UIScreen&, engine::Object&, engine::Object& over) { over.SetActive(false); }, "Under"},
        {"box that is no raycast target is skipped",
         [](uitest::UIScreen&, engine::Object&, engine::Object& over) {
             over.GetComponent<engine::RectTransform>()->raycastTarget = false;
         },
         "Under"},
        {"group that does not block lets the pointer through",
         [](uitest::UIScreen&, engine::Object&, engine::Object& over) {
             over.AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
         },
         "Under"},
        {"child of the lower box is above its parent but below the later sibling",
         [](uitest::UIScreen& screen, engine::Object& under, engine::Object&) {
             screen.AddBox("UnderChild", {0.0f, 0.0f}, {50.0f, 50.0f}, &under);
         },
         "Over"},
        {"a canvas with a higher sorting order is above a later one",
         [](uitest::UIScreen& screen, engine::Object& under, engine::Object&) {
             // The later canvas has order 1, so 5 puts the first one on top even though it was
             // made earlier.
             screen.canvas->GetComponent<engine::Canvas>()->sortingOrder = 5;
             engine::Object* later = screen.AddCanvas("Later", 1);
             screen.AddBox("OnLater", {500.0f, 500.0f}, {300.0f, 300.0f}, later);
             static_cast<void>(under);
         },
         "Over"},
        {"a later canvas of the same order is above",
         [](uitest::UIScreen& screen, engine::Object&, engine::Object&) {
             // Order 0 equals that of the first canvas, and on a tie the canvas made later wins.
             engine::Object* later = screen.AddCanvas("Later", 0);
             screen.AddBox("OnLater", {500.0f, 500.0f}, {300.0f, 300.0f}, later);
         },
         "OnLater"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        engine::Engine engine;
        uitest::UIScreen screen(engine);
        engine::Object* under = screen.AddBox("Under", {500.0f, 500.0f}, {200.0f, 200.0f});
        // Under covers x 400 to 600 and Over 450 to 650, so the test point at x 520 lies in both
        // and the stacking order decides.
        engine::Object* over = screen.AddBox("Over", {550.0f, 500.0f}, {200.0f, 200.0f});
        test.arrange(screen, *under, *over);
        auto* events = engine.FindObjectOfType<engine::EventSystem>();
        // No frame runs between the arranging and this call, so the raycast has to see the changes
        // at once.
        engine::RectTransform* hit = events->Raycast({520.0f, 500.0f});
        EXPECT_EQ(hit != nullptr ? hit->GetObject().Name() : std::string(), test.expected);
    }
}

// A click needs the press and the release on the same widget. The buttons cover x 150 to 250 and
// 550 to 650, so each position used here lies on one of them or on neither.
TEST(UIPointerTest, PressReleaseEnterAndExitGoToTheWidgetUnderThePointer) {
    engine::Engine engine;
    uitest::UIScreen screen(engine);
    auto* first = screen.AddBox("First", {200.0f, 200.0f}, {100.0f, 100.0f})->AddComponent<engine::Button>();
    auto* second = screen.AddBox("Second", {600.0f, 200.0f}, {100.0f, 100.0f})->AddComponent<engine::Button>();
    int firstClicks = 0;
    int secondClicks = 0;
    first->OnClick.Subscribe([&firstClicks] { ++firstClicks; });
    second->OnClick.Subscribe([&secondClicks] { ++secondClicks; });

    screen.Move({200.0f, 200.0f});
    EXPECT_EQ(first->GetState(), engine::Button::State::Highlighted);
    screen.Down({200.0f, 200.0f});
    EXPECT_EQ(first->GetState(), engine::Button::State::Pressed);
    // Released over another widget: no click anywhere.
    screen.Move({600.0f, 200.0f});
    // The pointer highlights the second button even though the press that began on the first is
    // still held.
    EXPECT_EQ(second->GetState(), engine::Button::State::Highlighted);
    screen.Up({600.0f, 200.0f});
    EXPECT_EQ(firstClicks + secondClicks, 0);
    // The release ends the press on the first button although it happened elsewhere; the button
    // must not stay Pressed.
    EXPECT_EQ(first->GetState(), engine::Button::State::Normal);

    // Of these three clicks one counts: the second uses the right button and the third lands on
    // empty screen.
    screen.Click({600.0f, 200.0f});
    screen.Click({600.0f, 200.0f}, engine::PointerButton::Right);
    screen.Click({900.0f, 900.0f});
    EXPECT_EQ(secondClicks, 1);

    // A group that is not interactable keeps the pointer from its widgets.
    second->GetObject().AddComponent<engine::CanvasGroup>()->interactable = false;
    screen.Click({600.0f, 200.0f});
    EXPECT_EQ(secondClicks, 1);
    // The group's setting shows in the button's own state too, not just in the missing click.
    EXPECT_EQ(second->GetState(), engine::Button::State::Disabled);
}

// Builds a bare engine instead of a UIScreen, because UIScreen would create the EventSystem that
// has to be absent here.
TEST(UIPointerTest, InputWithoutAnEventSystemIsDroppedWithAWarning) {
    engine::LogCapture log;
    engine::Engine engine;
    auto* input = dynamic_cast<engine::HeadlessInputBackend*>(&engine.GetInputBackend());
    input->QueueClick({10.0f, 10.0f});
    engine.Tick();
    EXPECT_TRUE(log.Contains("no EventSystem"));
    // The click must leave the queue even though nobody handled it, or it would be delivered in a
    // later frame.
    EXPECT_EQ(input->QueuedCount(), 0);
}

TEST(UIWidgetsTest, ToggleDropdownScrollbarAndFill) {
    engine::Engine engine;
    uitest::UIScreen screen(engine);
    auto* toggle = screen.AddBox("Toggle", {100.0f, 100.0f}, {50.0f, 50.0f})->AddComponent<engine::Toggle>();
    std::vector<bool> toggled;
    toggle->OnValueChanged.Subscribe([&toggled](bool on) { toggled.push_back(on); });
    screen.Click({100.0f, 100.0f});
    screen.Click({100.0f, 100.0f});
    // Changes the state without an event, so the list holds the two clicks alone while the toggle
    // ends up on.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(toggled, (std::vector<bool>{true, false}));
    EXPECT_TRUE(toggle->IsOn());

    auto* list = screen.AddBox("List", {400.0f, 100.0f}, {200.0f, 50.0f})->AddComponent<engine::Dropdown>();
    std::vector<int> picked;
    list->OnValueChanged.Subscribe([&picked](int index) { picked.push_back(index); });
    // Adding options selects the first one without an event; picked stays empty until a real pick.
    list->AddOptions({"PL", "EN", "DE"});
    EXPECT_EQ(list->Value(), 0);
    list->PickOption(2);  // closed: a pick does nothing
    screen.Click({400.0f, 100.0f});
    EXPECT_TRUE(list->IsExpanded());
    list->PickOption(2);
    list->SetValueWithoutNotify(1);
    // There are three options, so index 7 is out of range and is ignored. Clamping to the last one
    // would show "DE" and add an event, but the caption stays "EN".
    list->SetValue(7);
    EXPECT_EQ(picked, (std::vector<int>{2}));
    EXPECT_EQ(list->CaptionText(), "EN");
    EXPECT_FALSE(list->IsExpanded());

    // A bar from x 1000 to 1400 with a handle of a quarter: its track is 300 pixels long.
    auto* bar = screen.AddBox("Bar", {1200.0f, 100.0f}, {400.0f, 40.0f})->AddComponent<engine::Scrollbar>();
    bar->SetSize(0.25f);
    std::vector<float> values;
    bar->OnValueChanged.Subscribe([&values](float value) { values.push_back(value); });
    // The handle is 100 pixels long and is centred on the pointer: (1200 - 1000 - 50) / 300 = 0.5.
    screen.Down({1200.0f, 100.0f});
    screen.Move({1500.0f, 100.0f});  // dragging past the end stops at 1
    screen.Up({1500.0f, 100.0f});
    // One value comes from the press and one from the drag; the release adds none.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_FLOAT_EQ(values[0], 0.5f);
    EXPECT_FLOAT_EQ(values[1], 1.0f);

    auto* image = screen.AddBox("Fill", {0.0f, 0.0f}, {1.0f, 1.0f})->AddComponent<engine::Image>();
    for (const auto& [amount, expected] :
         std::vector<std::pair<float, float>>{{0.3f, 0.3f}, {-1.0f, 0.0f}, {2.0f, 1.0f}}) {
        // Amounts outside 0 to 1 are clamped: -1 becomes 0 and 2 becomes 1.
        image->SetFillAmount(amount);
        EXPECT_FLOAT_EQ(image->FillAmount(), expected);
    }
}

TEST(UIWidgetsTest, InputFieldTakesTextWhileFocused) {
    engine::Engine engine;
    uitest::UIScreen screen(engine);
    auto* field = screen.AddBox("Field", {300.0f, 300.0f}, {300.0f, 60.0f})->AddComponent<engine::InputField>();
    // Counts letters, not bytes, which matters for the two-byte letter typed below.
    field->characterLimit = 4;
    std::vector<std::string> ended;
    field->OnEndEdit.Subscribe([&ended](const std::string& text) { ended.push_back(text); });

    // The field has no focus yet, so this text is dropped and must not turn up after the click
    // below.
    screen.input->QueueText("ignored");
    engine.Tick();
    EXPECT_EQ(field->GetText(), "");

    screen.Click({300.0f, 300.0f});
    screen.input->QueueText("ab");
    // The literal is split because c, d and e are hex digits and would otherwise be read as part
    // of the \xA9 escape. With "ab" already there, the limit of 4 lets in the two-byte letter and
    // c, and drops d and e.
    screen.input->QueueText(
        "\xC3\xA9"
        "cde");  // a two-byte letter counts as one
    // Removes the c, the last letter that fitted, and leaves three letters in four bytes.
    screen.input->QueueKey(engine::ITextInputHandler::Key::Backspace);
    engine.Tick();
    EXPECT_EQ(field->GetText(), "ab\xC3\xA9");
    // A press elsewhere takes the focus away and ends the edit.
    screen.Click({1500.0f, 900.0f});
    EXPECT_FALSE(field->IsFocused());

    screen.Click({300.0f, 300.0f});
    screen.input->QueueText("x");
    // Cancel throws away the x and brings back the text the field had when it got the focus.
    screen.input->QueueKey(engine::ITextInputHandler::Key::Cancel);
    engine.Tick();
    EXPECT_EQ(field->GetText(), "ab\xC3\xA9");
    // Cancel ends the edit with an event as well, carrying the restored text, so the same string
    // is recorded twice.
    EXPECT_EQ(ended, (std::vector<std::string>{"ab\xC3\xA9", "ab\xC3\xA9"}));
}

}  // namespace
