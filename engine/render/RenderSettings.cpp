/*
 * Looks up the state on every call, following the current engine.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/EngineContext.h"

namespace engine {

RenderSettings::State& RenderSettings::S() { return EngineContext::Current().Part<State>(); }

}  // namespace engine
