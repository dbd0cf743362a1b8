/*
 * Fetches the screen state from the current engine context per call.
 */
#include "engine/core/Screen.h"

#include "engine/core/EngineContext.h"

namespace engine {

Screen::State& Screen::S() { return EngineContext::Current().screen; }

}  // namespace engine
