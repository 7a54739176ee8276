/*
 * Translates SDL key codes and modifier bits into the engine's key types, with stateless
 * functions. SdlKeyPress combines both for a key event, while SdlHeldModifiers gives the modifiers
 * alone, for updates that need no key.
 */
#include "engine/sdl/SdlKeys.h"

#include <SDL.h>

namespace engine {

// SDL key codes follow the keyboard layout, so a letter is matched by what the key means and not
// by where it sits. Main and keypad variants fall together, and callers cannot tell them apart.
KeyCode SdlGameKey(std::int32_t sdlKey) {
    switch (sdlKey) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_SPACE: return KeyCode::Space;
        // "=" shares its key with "+" on most layouts.
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS: return KeyCode::Plus;
        case SDLK_MINUS:
        case SDLK_KP_MINUS: return KeyCode::Minus;
        case SDLK_1:
        case SDLK_KP_1: return KeyCode::Digit1;
        case SDLK_2:
        case SDLK_KP_2: return KeyCode::Digit2;
        case SDLK_3:
        case SDLK_KP_3: return KeyCode::Digit3;
        case SDLK_4:
        case SDLK_KP_4: return KeyCode::Digit4;
        case SDLK_5:
        case SDLK_KP_5: return KeyCode::Digit5;
        case SDLK_F2: return KeyCode::F2;
        case SDLK_F5: return KeyCode::F5;
        case SDLK_F11: return KeyCode::F11;
        case SDLK_a: return KeyCode::A;
        case SDLK_c: return KeyCode::C;
        case SDLK_r: return KeyCode::R;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_TAB: return KeyCode::Tab;
        default: return KeyCode::Unknown;
    }
}

KeyPress SdlKeyPress(std::int32_t sdlKey, std::uint16_t sdlModifiers) {
    KeyPress press;
    press.key = SdlGameKey(sdlKey);
    // Each mask joins the left and right key's bits, so a non-zero result means either is held;
    // comparing with the whole mask would demand both.
    press.alt = (sdlModifiers & KMOD_ALT) != 0;
    press.ctrl = (sdlModifiers & KMOD_CTRL) != 0;
    press.shift = (sdlModifiers & KMOD_SHIFT) != 0;
    return press;
}

HeldModifiers SdlHeldModifiers(std::uint16_t sdlModifiers) {
    HeldModifiers held;
    held.alt = (sdlModifiers & KMOD_ALT) != 0;
    held.ctrl = (sdlModifiers & KMOD_CTRL) != 0;
    held.shift = (sdlModifiers & KMOD_SHIFT) != 0;
    return held;
}

}  // namespace engine
