#pragma once

#include <cstdint>

#include "engine/input/Input.h"

namespace engine {

// The game key of an SDL key code (SDL_Keycode), Unknown for keys the game does not read.
KeyCode SdlGameKey(std::int32_t sdlKey);
// A key press as the game reads it, modifiers (SDL_Keymod bits) included.
KeyPress SdlKeyPress(std::int32_t sdlKey, std::uint16_t sdlModifiers);
// The held modifiers of SDL_Keymod bits.
HeldModifiers SdlHeldModifiers(std::uint16_t sdlModifiers);

}  // namespace engine
