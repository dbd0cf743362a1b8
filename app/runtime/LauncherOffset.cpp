/*
 * Keeps one page offset per engine context; Set and Get both go to the current context's Offset
 * part.
 */
#include "app/runtime/LauncherOffset.h"

#include "engine/core/EngineContext.h"

namespace app {

namespace {
struct Offset {
    float x = 0.0f;
};
}  // namespace

void LauncherOffset::Set(float x) { engine::EngineContext::Current().Part<Offset>().x = x; }

float LauncherOffset::Get() { return engine::EngineContext::Current().Part<Offset>().x; }

}  // namespace app
