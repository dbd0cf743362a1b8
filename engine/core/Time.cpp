/*
 * Fetches the timing state from the current engine context per call.
 */
#include "engine/core/Time.h"

#include "engine/core/EngineContext.h"

namespace engine {

Time::State& Time::S() { return EngineContext::Current().time; }

}  // namespace engine
