/*
 * Takes the renderer out of the engine before destroying it, but only if the engine still holds
 * that very one, so a different frame renderer stays set.
 */
#include "engine/render/DrawingTeardown.h"

#include "engine/core/Engine.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

void DrawingTeardown::End(std::unique_ptr<Engine>& engine, std::unique_ptr<SceneRenderer>& renderer,
                          std::unique_ptr<GraphicsDevice>& device) {
    if (engine && engine->GetFrameRenderer() == renderer.get()) engine->SetFrameRenderer(nullptr);
    renderer.reset();
    engine.reset();
    device.reset();
}

}  // namespace engine
