/*
 * Drains the SDL queue and turns each event into calls on the window, the EventSystem and Input.
 * The window is asked first, and an event it claims goes no further. Pointer and text events fetch
 * the EventSystem through Events, which may give none, and it hears of a button, motion or key
 * press before Input does. Key presses branch off into HandleKey, where one press can serve text
 * editing, the game or both.
 */
#include "engine/sdl/SdlInputBackend.h"

#include <SDL.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/sdl/SdlKeys.h"
#include "engine/sdl/SdlWindow.h"

namespace engine {

namespace {

// Buttons other than these three, such as side buttons, give no value, and Handle then drops the
// whole event.
std::optional<PointerButton> SdlPointerButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return PointerButton::Left;
        case SDL_BUTTON_RIGHT: return PointerButton::Right;
        case SDL_BUTTON_MIDDLE: return PointerButton::Middle;
        default: return std::nullopt;
    }
}

Vector2 WindowPoint(Sint32 x, Sint32 y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace

void SdlInputBackend::Poll(Engine& engine) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Handle(event, engine);
}

// The cached system is reused while its object is active; otherwise the scene is searched again
// and the result kept, even when it is null. Without a system each call therefore repeats the
// search, and callers must check for null.
EventSystem* SdlInputBackend::Events(Engine& engine) {
    EventSystem* events = events_.Get();
    if (events == nullptr || !events->GetObject().ActiveInHierarchy()) {
        events = engine.FindObjectOfType<EventSystem>();
        events_ = events;
    }
    // A system made after the last resize still has the reference size.
    if (events != nullptr) events->screenSize = engine.ScreenSize();
    return events;
}

void SdlInputBackend::Handle(const SDL_Event& event, Engine& engine) {
    if (window_->HandleWindowEvent(event, engine)) return;
    Input& input = engine.GetInput();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const std::optional<PointerButton> button = SdlPointerButton(event.button.button);
            if (!button) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const Vector2 point = WindowPoint(event.button.x, event.button.y);
            // The press reads whether Shift or Ctrl is held as it happens.
            input.SetModifiers(SdlHeldModifiers(static_cast<std::uint16_t>(SDL_GetModState())));
            const bool touch = event.button.which == SDL_TOUCH_MOUSEID;
            if (EventSystem* events = Events(engine)) {
                events->ProcessPointer(
                    {down ? PointerInput::Kind::Down : PointerInput::Kind::Up, point, *button, 0, touch});
            }
            // SDL reports a touch both as fingers and as made-up mouse events, so passing the
            // latter on would make Input count one touch twice.
            if (event.button.which != SDL_TOUCH_MOUSEID) input.MouseButton(*button, down, point);
            break;
        }
        case SDL_MOUSEMOTION: {
            const Vector2 point = WindowPoint(event.motion.x, event.motion.y);
            const bool touch = event.motion.which == SDL_TOUCH_MOUSEID;
            if (EventSystem* events = Events(engine)) {
                events->ProcessPointer({PointerInput::Kind::Move, point, PointerButton::Left, 0, touch});
            }
            if (event.motion.which != SDL_TOUCH_MOUSEID) input.MouseMove(point);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // The precise value holds fractions that the whole-step one loses: a slow scroll of
            // 0.25 has y at 0. The whole-step value serves only when the precise one is zero.
            float notches = event.wheel.preciseY;
            if (notches == 0.0f) notches = static_cast<float>(event.wheel.y);
            // SDL reports flipped wheels with the sign reversed, so -1 becomes 1 here.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches != 0.0f) input.MouseWheel(notches);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vector2 size = window_->Size();
            // SDL gives finger positions as fractions of the window: with a size of 800 by 600,
            // (0.5, 0.25) becomes (400, 150).
            const Vector2 point{event.tfinger.x * size.x, event.tfinger.y * size.y};
            const auto id = static_cast<std::int64_t>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                input.FingerDown(id, point);
            } else if (event.type == SDL_FINGERMOTION) {
                input.FingerMove(id, point);
            } else {
                input.FingerUp(id, point);
            }
            break;
        }
        case SDL_TEXTINPUT:
            if (EventSystem* events = Events(engine)) events->ProcessText(event.text.text);
            break;
        case SDL_KEYDOWN:
            input.SetModifiers(SdlHeldModifiers(event.key.keysym.mod));
            HandleKey(event, engine);
            break;
        // A release updates the modifiers only; neither Input nor the EventSystem is told which
        // key went up.
        case SDL_KEYUP: input.SetModifiers(SdlHeldModifiers(event.key.keysym.mod)); break;
        default: break;
    }
}

void SdlInputBackend::HandleKey(const SDL_Event& event, Engine& engine) {
    const SDL_Keycode sym = event.key.keysym.sym;
    const KeyPress press = SdlKeyPress(sym, event.key.keysym.mod);
    const bool repeat = event.key.repeat != 0;
    // Repeats are swallowed too, so holding the keys switches the mode once. Keypad Enter also
    // maps to Return and works the same way.
    if (press.key == KeyCode::Return && press.alt) {
        // The window's own shortcut: neither a game key nor a text field's submit.
        if (!repeat) window_->ToggleFullscreen();
        return;
    }
    // Text editing repeats with the key; the game sees each press once.
    std::optional<ITextInputHandler::Key> textKey;
    if (press.key == KeyCode::Backspace) textKey = ITextInputHandler::Key::Backspace;
    if (press.key == KeyCode::Return) textKey = ITextInputHandler::Key::Submit;
    if (press.key == KeyCode::Escape) textKey = ITextInputHandler::Key::Cancel;
    EventSystem* events = Events(engine);
    if (textKey && events != nullptr) events->ProcessKey(*textKey);
    // Keys that type belong to the focused field, so they must not trigger game actions as well.
    // Ctrl or Alt lifts this, letting a shortcut through during editing. The focus is read after
    // ProcessKey and so reflects any change made by that call.
    const bool typed =
        events != nullptr && events->Focused() != nullptr && TypesText(press.key) && !press.ctrl && !press.alt;
    if (!repeat && !typed && press.key != KeyCode::Unknown) engine.GetInput().KeyDown(press);
}

}  // namespace engine
