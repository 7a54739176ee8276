/*
 * Feeds made-up SDL events into the queue and checks what the engine makes of them. Push only
 * queues an event; the next Tick handles it and passes it to the input, the event system or the
 * application state. The fixture class records what arrives in lists, which the tests then compare
 * with the expected order and values. OpenWithTarget must come before the pushes, since it creates
 * the engine, subscribes the lists and ends its window opening by emptying the queue.
 */
#include <SDL.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/sdl/SdlKeys.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/IPointerHandler.h"
#include "sdl/SdlFixture.h"

namespace {

using engine::KeyCode;
using engine::PointerButton;
using engine::Vector2;

// Records what the event system delivers to a full-screen rectangle.
class PointerLog : public engine::Behaviour, public engine::IPointerHandler, public engine::ITextInputHandler {
public:
    std::vector<std::string> events;

    void OnPointerDown(const engine::PointerEventData& data) override { Add("down", data.position); }
    void OnPointerUp(const engine::PointerEventData& data) override { Add("up", data.position); }
    void OnPointerClick(const engine::PointerEventData& data) override { Add("click", data.position); }
    void OnTextInput(const char* text) override { events.push_back(std::string("text ") + text); }
    // Any key other than Backspace and Submit is logged as "cancel".
    void OnKey(Key key) override {
        events.push_back(key == Key::Backspace ? "backspace" : key == Key::Submit ? "submit" : "cancel");
    }
    void OnFocusLost() override {}

private:
    // Coordinates are cut to whole numbers so the log can be compared as plain strings such as
    // "down 960,540".
    void Add(const char* what, const Vector2& at) {
        events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(at.x)) + "," +
                         std::to_string(static_cast<int>(at.y)));
    }
};

// The which field tells a real mouse, 0 here, from a mouse event that SDL derives from a touch,
// marked SDL_TOUCH_MOUSEID. The event starts zeroed, so fields left unset are not random.
SDL_Event MouseButtonEvent(bool down, int x, int y, Uint32 which, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    event.button.which = which;
    return event;
}

// Builds a key press; a test that needs a release changes the type and the state afterwards. The
// repeat flag marks presses that a held key produces by itself.
SDL_Event KeyEvent(SDL_Keycode key, Uint16 modifiers = KMOD_NONE, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    return event;
}

// The window's id is left at zero here, because Push fills it in for window events.
SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

class SdlInputTest : public sdltest::SdlFixture {
protected:
    // May be called again within a test: OpenWindow then replaces the engine, and new objects and
    // subscriptions are made in the new one. The recording lists are not cleared by this.
    void OpenWithTarget() {
        OpenWindow(1280, 720);
        engine::Object* canvas = AddCanvas();
        engine::Object* target = Engine().CreateObject("Target", canvas);
        // Stretched over the canvas so that a press anywhere in the window hits the log.
        target->AddComponent<engine::RectTransform>()->Stretch();
        log_ = target->AddComponent<PointerLog>();
        events_ = Engine().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        engine::Input& input = Engine().GetInput();
        input.OnMouseButtonDown.Subscribe(this, [this](PointerButton, Vector2 at) { mouse_.push_back(at); });
        input.OnMouseWheel.Subscribe(this, [this](float notches) { wheel_.push_back(notches); });
        input.OnKeyDown.Subscribe(this, [this](const engine::KeyPress& key) { keys_.push_back(key); });
        Engine().OnApplicationPause.Subscribe(this, [this](bool paused) { pauses_.push_back(paused); });
    }

    // Both point into the current engine and become invalid when OpenWindow is called again.
    PointerLog* log_ = nullptr;
    engine::EventSystem* events_ = nullptr;
    std::vector<Vector2> mouse_;
    std::vector<float> wheel_;
    std::vector<engine::KeyPress> keys_;
    std::vector<bool> pauses_;
};

TEST_F(SdlInputTest, MouseButtonsReachTheEventSystemOnTheReferenceScreenAndTheInputInWindowPixels) {
    OpenWithTarget();
    Push(MouseButtonEvent(true, 640, 360, 0));
    Push(MouseButtonEvent(false, 640, 360, 0));
    Engine().Tick();
    // The window is 1280 wide and the reference screen 1920, so positions grow by 1.5: 640 becomes
    // 960 and 360 becomes 540. The input, checked next, keeps the window's own pixels.
    EXPECT_EQ(log_->events, (std::vector<std::string>{"down 960,540", "up 960,540", "click 960,540"}));
    ASSERT_EQ(mouse_.size(), 1u);
    EXPECT_EQ(mouse_[0], (Vector2{640.0f, 360.0f}));
    EXPECT_EQ(events_->screenSize, (Vector2{1280.0f, 720.0f}));
    // Press and release were handled in the same tick, so the button is no longer held, although
    // the press was still reported.
    EXPECT_FALSE(Engine().GetInput().IsMouseButtonHeld(PointerButton::Left));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 50;
    Push(motion);
    Push(MouseButtonEvent(true, 100, 50, 0, SDL_BUTTON_RIGHT));
    Engine().Tick();
    EXPECT_EQ(Engine().GetInput().MousePosition(), (Vector2{100.0f, 50.0f}));
    // No release was pushed for the right button, so it stays held after the tick.
    EXPECT_TRUE(Engine().GetInput().IsMouseButtonHeld(PointerButton::Right));
}

// A press reads the modifiers held as it happens; releasing the key lets them go.
TEST_F(SdlInputTest, APressSeesTheShiftOrCtrlHeldWithIt) {
    OpenWithTarget();
    std::vector<engine::HeldModifiers> atPress;
    Engine().GetInput().OnMouseButtonDown.Subscribe(
        this, [&](PointerButton, Vector2) { atPress.push_back(Engine().GetInput().Modifiers()); });
    // SDL's mouse button events carry no modifiers; they come from SDL's global state when the
    // press is handled. Each press therefore needs its own tick before the state changes, or both
    // would see the later one.
    SDL_SetModState(KMOD_LSHIFT);
    Push(MouseButtonEvent(true, 100, 100, 0));
    Push(MouseButtonEvent(false, 100, 100, 0));
    Engine().Tick();
    SDL_SetModState(KMOD_RCTRL);
    Push(MouseButtonEvent(true, 100, 100, 0));
    Push(MouseButtonEvent(false, 100, 100, 0));
    Engine().Tick();
    // Clears the global state as well as pushing the key's release, which also keeps the modifier
    // from leaking into later tests.
    SDL_SetModState(KMOD_NONE);
    SDL_Event up = KeyEvent(SDLK_RCTRL, KMOD_NONE);
    up.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    Push(up);
    Engine().Tick();
    ASSERT_EQ(atPress.size(), 2u);
    EXPECT_TRUE(atPress[0].shift);
    EXPECT_FALSE(atPress[0].ctrl);
    EXPECT_TRUE(atPress[1].ctrl);
    EXPECT_FALSE(atPress[1].shift);
    EXPECT_FALSE(Engine().GetInput().Modifiers().ctrl);
    EXPECT_FALSE(Engine().GetInput().Modifiers().shift);
}

TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesPressWidgetsButStayOutOfTheInput) {
    OpenWithTarget();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 320;
    motion.motion.y = 180;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    Push(motion);
    Push(MouseButtonEvent(true, 320, 180, SDL_TOUCH_MOUSEID));
    Push(MouseButtonEvent(false, 320, 180, SDL_TOUCH_MOUSEID));
    Engine().Tick();
    // The widget is pressed as by a real mouse, at 320 * 1.5 = 480 and 180 * 1.5 = 270, while the
    // mouse list and the mouse position below stay untouched.
    EXPECT_EQ(log_->events, (std::vector<std::string>{"down 480,270", "up 480,270", "click 480,270"}));
    EXPECT_TRUE(mouse_.empty());
    EXPECT_EQ(Engine().GetInput().MousePosition(), (Vector2{0.0f, 0.0f}));
}

TEST_F(SdlInputTest, FingersArriveInWindowPixels) {
    OpenWithTarget();
    std::vector<std::string> seen;
    Engine().GetInput().OnFingerDown.Subscribe(this, [&seen](const engine::Finger& finger) {
        seen.push_back("down " + std::to_string(finger.id) + " " + std::to_string(static_cast<int>(finger.position.x)) +
                       "," + std::to_string(static_cast<int>(finger.position.y)));
    });
    Engine().GetInput().OnFingerUp.Subscribe(
        this, [&seen](const engine::Finger& finger) { seen.push_back("up " + std::to_string(finger.id)); });
    // SDL gives finger positions as fractions of the window, from 0 to 1, so x = 0.25 in a window
    // 1280 wide means pixel 320.
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    };
    Push(finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    Push(finger(SDL_FINGERDOWN, 9, 0.75f, 0.25f));
    Push(finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    Engine().Tick();
    const engine::Input& input = Engine().GetInput();
    ASSERT_EQ(input.TouchCount(), 2);
    // The motion was handled in the same tick, so finger 7 is already at 0.5 * 1280 = 640, while
    // its down event was reported at the place of the press, 320.
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{640.0f, 360.0f}));
    EXPECT_EQ(input.GetTouch(1).position, (Vector2{960.0f, 180.0f}));
    Push(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    Engine().Tick();
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"down 7 320,360", "down 9 960,180", "up 7"}));
    // Fingers press no widget by themselves: SDL's own mouse events do that.
    EXPECT_TRUE(log_->events.empty());
}

TEST_F(SdlInputTest, TheWheelCountsNotchesAwayFromTheUser) {
    OpenWithTarget();
    // The whole-number field loses the fraction, so -0.5 becomes 0 there; the expected -0.5 can
    // only come from preciseY.
    auto wheel = [](float y, Uint32 direction) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = static_cast<Sint32>(y);
        event.wheel.preciseY = y;
        event.wheel.direction = direction;
        return event;
    };
    Push(wheel(1.0f, SDL_MOUSEWHEEL_NORMAL));
    Push(wheel(2.0f, SDL_MOUSEWHEEL_FLIPPED));
    Push(wheel(-0.5f, SDL_MOUSEWHEEL_NORMAL));
    Engine().Tick();
    // A flipped direction means that the system has reversed the sign, so 2 notches are turned
    // back into -2 to keep one meaning for the user's movement.
    EXPECT_EQ(wheel_, (std::vector<float>{1.0f, -2.0f, -0.5f}));
}

struct KeyMapCase {
    SDL_Keycode sdl;
    KeyCode game;
};

TEST(SdlKeysTest, EveryGameKeyHasItsKeysAndOthersAreUnknown) {
    // Several SDL keys may share one game key, such as the main and keypad digits, or plus and
    // equals. The last three rows pick keys near used ones to show that they are not mapped by
    // accident.
    const KeyMapCase cases[] = {
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_PLUS, KeyCode::Plus},
        {SDLK_EQUALS, KeyCode::Plus},
        {SDLK_KP_PLUS, KeyCode::Plus},
        {SDLK_MINUS, KeyCode::Minus},
        {SDLK_KP_MINUS, KeyCode::Minus},
        {SDLK_1, KeyCode::Digit1},
        {SDLK_KP_1, KeyCode::Digit1},
        {SDLK_2, KeyCode::Digit2},
        {SDLK_KP_2, KeyCode::Digit2},
        {SDLK_3, KeyCode::Digit3},
        {SDLK_KP_3, KeyCode::Digit3},
        {SDLK_4, KeyCode::Digit4},
        {SDLK_KP_4, KeyCode::Digit4},
        {SDLK_5, KeyCode::Digit5},
        {SDLK_KP_5, KeyCode::Digit5},
        {SDLK_F11, KeyCode::F11},
        {SDLK_F2, KeyCode::F2},
        {SDLK_F5, KeyCode::F5},
        {SDLK_a, KeyCode::A},
        {SDLK_c, KeyCode::C},
        {SDLK_r, KeyCode::R},
        {SDLK_HOME, KeyCode::Home},
        {SDLK_TAB, KeyCode::Tab},
        {SDLK_6, KeyCode::Unknown},
        {SDLK_b, KeyCode::Unknown},
        {SDLK_F10, KeyCode::Unknown},
    };
    for (const KeyMapCase& key : cases) {
        EXPECT_EQ(engine::SdlGameKey(key.sdl), key.game) << SDL_GetKeyName(key.sdl);
    }
    // The left and right variants of a modifier count the same, so a right Shift with a left Ctrl
    // sets both flags and leaves Alt unset.
    const engine::KeyPress press = engine::SdlKeyPress(SDLK_5, KMOD_RSHIFT | KMOD_LCTRL);
    EXPECT_TRUE(press.shift);
    EXPECT_TRUE(press.ctrl);
    EXPECT_FALSE(press.alt);
    EXPECT_TRUE(engine::SdlKeyPress(SDLK_1, KMOD_RALT).alt);
}

TEST_F(SdlInputTest, KeysReachTheInputOncePerPressAndTextKeysTheFocusedField) {
    OpenWithTarget();
    events_->SetFocus(log_);
    Push(KeyEvent(SDLK_KP_PLUS, KMOD_LSHIFT));
    Push(KeyEvent(SDLK_BACKSPACE));
    Push(KeyEvent(SDLK_BACKSPACE, KMOD_NONE, true));
    Push(KeyEvent(SDLK_RETURN));
    Push(KeyEvent(SDLK_ESCAPE));
    Push(KeyEvent(SDLK_q));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL_strlcpy keeps within the event's fixed buffer and always ends the string with a zero;
    // the letter takes two bytes in UTF-8, so it also tests text beyond ASCII.
    SDL_strlcpy(text.text.text, "ż", sizeof text.text.text);
    Push(text);
    Engine().Tick();
    // Six key presses give four entries: the repeated Backspace is left out, and Q has no game
    // key.
    ASSERT_EQ(keys_.size(), 4u);
    EXPECT_EQ(keys_[0].key, KeyCode::Plus);
    EXPECT_TRUE(keys_[0].shift);
    EXPECT_EQ(keys_[1].key, KeyCode::Backspace);
    EXPECT_EQ(keys_[2].key, KeyCode::Return);
    EXPECT_EQ(keys_[3].key, KeyCode::Escape);
    // The focused field, in contrast, receives the repeated Backspace too, so holding the key goes
    // on deleting.
    EXPECT_EQ(log_->events, (std::vector<std::string>{"backspace", "backspace", "submit", "cancel", "text ż"}));
}

TEST_F(SdlInputTest, DigitsAndLettersTypedIntoTheFocusedFieldAreNoGameKeys) {
    OpenWithTarget();
    events_->SetFocus(log_);
    Push(KeyEvent(SDLK_2));
    Push(KeyEvent(SDLK_r));
    Push(KeyEvent(SDLK_SPACE));
    Push(KeyEvent(SDLK_F2));
    Engine().Tick();
    // The digit, the letter and the space belong to the field while it has the focus; F2 types
    // nothing and still gets through.
    ASSERT_EQ(keys_.size(), 1u);
    EXPECT_EQ(keys_[0].key, KeyCode::F2);
    events_->SetFocus(nullptr);
    Push(KeyEvent(SDLK_2));
    Engine().Tick();
    // The list keeps its first entry, so the same digit pressed without a focused field appears as
    // the second.
    ASSERT_EQ(keys_.size(), 2u);
    EXPECT_EQ(keys_[1].key, KeyCode::Digit2);
}

TEST_F(SdlInputTest, AltEnterSwitchesFullScreenWithoutSubmittingAndTheStateIsKept) {
    OpenWithTarget();
    events_->SetFocus(log_);
    Push(KeyEvent(SDLK_RETURN, KMOD_LALT));
    Engine().Tick();
    EXPECT_TRUE(window_->IsFullscreen());
    EXPECT_EQ(prefs_->GetInt(engine::SdlWindow::kFullscreenPref), 1);
    EXPECT_TRUE(log_->events.empty());
    EXPECT_TRUE(keys_.empty());
    // Kept in the file: a new window opens full screen.
    engine::Prefs reread(prefs_->File());
    EXPECT_EQ(reread.GetInt(engine::SdlWindow::kFullscreenPref), 1);
    // Replaces the window and the engine but keeps the preferences, which OpenWindow creates only
    // when there are none. The log and event system pointers are stale from here on, so the rest
    // of the test looks only at the window and the preferences.
    OpenWindow(640, 360, true);
    EXPECT_TRUE(window_->IsFullscreen());
    // F11 is the game's screenshot key: it leaves the window as it is.
    Push(KeyEvent(SDLK_F11));
    Engine().Tick();
    EXPECT_TRUE(window_->IsFullscreen());
    Push(KeyEvent(SDLK_RETURN, KMOD_LALT));
    Engine().Tick();
    EXPECT_FALSE(window_->IsFullscreen());
    EXPECT_EQ(prefs_->GetInt(engine::SdlWindow::kFullscreenPref), 1 - 1);
}

TEST_F(SdlInputTest, MinimisingAndLosingTheFocusPauseOnceAndComingBackResumes) {
    OpenWithTarget();
    // A finger is put down directly in the input, to check further on that no touch is left over
    // after the pauses.
    Engine().GetInput().FingerDown(3, {10.0f, 10.0f});
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Engine().Tick();
    // Two identical events in one tick give a single notification, because only a change of state
    // is reported.
    EXPECT_EQ(pauses_, (std::vector<bool>{true}));
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Engine().Tick();
    EXPECT_EQ(pauses_, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Engine().IsApplicationPaused());
    // Focus lost while minimised pauses only once; both must come back to resume.
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Engine().Tick();
    // Losing the focus causes the pause, minimising adds nothing new, and restoring undoes only
    // the minimising, so the application is still paused when the tick ends.
    EXPECT_EQ(pauses_, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Engine().GetInput().TouchCount(), 0);
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    Engine().Tick();
    EXPECT_EQ(pauses_, (std::vector<bool>{true, false, true, false}));
}

TEST_F(SdlInputTest, ClosingTheWindowOrQuittingRequestsTheQuit) {
    for (const bool close : {true, false}) {
        SCOPED_TRACE(close ? "close" : "quit");
        // The second round gets a new engine, so its quit flag is clear again and the first
        // round's request cannot make it pass.
        OpenWithTarget();
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        if (close) {
            Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
        } else {
            Push(quit);
        }
        // Pushing alone must not request the quit, since the event is still waiting in the queue.
        EXPECT_FALSE(Engine().QuitRequested());
        Engine().Tick();
        EXPECT_TRUE(Engine().QuitRequested());
    }
}

TEST_F(SdlInputTest, AResizeReachesTheEngineAndEveryEventSystem) {
    OpenWithTarget();
    // Added after the first event system, to check that the new size goes to both and not just to
    // one of them.
    auto* second = Engine().CreateObject("Second")->AddComponent<engine::EventSystem>();
    // Resizes the real window instead of pushing a made-up event, so the test follows SDL's own
    // notification.
    SDL_SetWindowSize(window_->Handle(), 800, 600);
    Engine().Tick();
    EXPECT_EQ(Engine().ScreenSize(), (Vector2{800.0f, 600.0f}));
    EXPECT_EQ(events_->screenSize, (Vector2{800.0f, 600.0f}));
    EXPECT_EQ(second->screenSize, (Vector2{800.0f, 600.0f}));
    // The capture has the new size after a single tick, so the frame drawn in that tick already
    // used it.
    EXPECT_EQ(renderer_->CaptureSize(), (Vector2{800.0f, 600.0f}));
}

}  // namespace
