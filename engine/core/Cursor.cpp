/*
 * Finds the cursor state kept by the current engine context.
 */
#include "engine/core/Cursor.h"

#include "engine/core/EngineContext.h"

namespace engine {

Cursor::State& Cursor::S() { return EngineContext::Current().Part<State>(); }

}  // namespace engine
