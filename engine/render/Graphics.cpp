/*
 * Forwards both forms of Blit to the render context of whichever scene renderer is live at the
 * moment of the call.
 */
#include "engine/render/Graphics.h"

#include "engine/render/LogOnce.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

namespace {
// Looked up anew for each call, so no pointer to a renderer is kept past its life. Callers must
// handle nullptr.
RenderContext* Context() {
    SceneRenderer* renderer = SceneRenderer::Current();
    if (!renderer) {
        LogOnce::Error("graphics-blit", "Graphics::Blit: no scene renderer is live; nothing drawn");
        return nullptr;
    }
    return &renderer->Context();
}
} // namespace

void Graphics::Blit(Texture& source, RenderTexture& destination) {
    if (RenderContext* context = Context()) context->Blit(source, &destination);
}

void Graphics::Blit(Texture& source, RenderTexture& destination, Material& material, int pass) {
    if (RenderContext* context = Context()) context->Blit(source, &destination, &material, pass);
}

} // namespace engine
