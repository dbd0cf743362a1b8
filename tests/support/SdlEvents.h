#pragma once
#include <SDL2/SDL.h>

namespace testing_support {

// SDL events as a window would deliver them, for feeding the engine's window input.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT);
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false);

}  // namespace testing_support
