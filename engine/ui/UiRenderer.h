#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/ScreenOverlay.h"

namespace engine {
class Shader;
class Texture2D;
}  // namespace engine

namespace engine::ui {

class UiDrawList;

// Draws the enabled canvases over the frame, then the immediate-mode GUI over everything: each
// draw list's vertices go into one stream buffer and each batch is one indexed draw, scissored to
// its clip, alpha blended, in screen pixels. Created with the device by whoever renders (the host's
// run, tests) and added to the scene renderer as an overlay. Main thread only.
class UiRenderer : public ScreenOverlay {
public:
    UiRenderer();
    ~UiRenderer() override;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void DrawOverlay(RenderContext& context, int width, int height) override;
    void DrawGui(RenderContext& context, int width, int height) override;
    // Draws one list now into the bound back buffer.
    void Draw(RenderContext& context, const UiDrawList& list, int width, int height);

    int LastDrawCalls() const { return lastDrawCalls; }

private:
    bool Prepare();
    void Release();

    std::unique_ptr<Shader> shader;
    std::shared_ptr<Texture2D> white;
    unsigned int vao = 0, vbo = 0, ibo = 0;
    std::size_t vboBytes = 0, quadCapacity = 0;
    int screenLocation = -1, textureLocation = -1;
    std::uint64_t generation = 0;
    bool failed = false;
    int lastDrawCalls = 0;
};

}  // namespace engine::ui
