/*
 * Draws lists of UI quads straight onto the back buffer, over what is already there. The GPU
 * objects are made by Prepare on the first draw that has something to show, and made again when
 * the graphics device's generation changes. Draw uploads a whole list at once and then issues one
 * indexed call per batch, in list order, which decides what covers what since there is no depth
 * test. DrawOverlay restarts the draw call count and DrawGui adds to it, so the overlay has to
 * come first for the count to cover both.
 */
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

namespace {
// Positions are pixels with the origin at the bottom left. On a screen 800 wide, x = 0, 400 and
// 800 map to -1, 0 and 1.
const char* UI_VS = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
// Colour multiplies the texture, so a white texture gives the plain vertex colour.
const char* UI_FS = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";
// The first number of each entry must match a layout location in UI_VS.
constexpr RenderBackend::VertexAttribute UI_ATTRIBUTES[] = {
    {0, 2, false, offsetof(UiVertex, position)},
    {2, 2, false, offsetof(UiVertex, uv)},
    {3, 4, true, offsetof(UiVertex, color)},
};

// Over the scene: no depth, both faces, alpha blended.
constexpr RenderState UI_STATE{RenderState::QUEUE_TRANSPARENT, BlendMode::Alpha, false, false, CullMode::Off};
}  // namespace

UiRenderer::UiRenderer() : white(Texture2D::White()) {}

UiRenderer::~UiRenderer() { Release(); }

void UiRenderer::Release() {
    // The handles mean something only to the device that made them. If that device is gone they
    // are just forgotten, and generation 0 means there is nothing to delete.
    if (generation && GraphicsDevice::IsAlive(generation)) {
        RenderBackend& backend = *GraphicsDevice::CurrentBackend();
        backend.DeleteVertexLayout(vao);
        backend.DeleteBuffer(vbo);
        backend.DeleteBuffer(ibo);
    }
    shader.reset();
    vao = vbo = ibo = 0;
    // The capacities must be reset with the buffers, or Draw would take the next, still empty ones
    // for large enough.
    vboBytes = quadCapacity = 0;
    generation = 0;
}

bool UiRenderer::Prepare() {
    GraphicsDevice* device = GraphicsDevice::Current();
    if (!device) return false;
    if (generation == device->Generation() && shader) return true;
    // A failed compile is not tried again on the same device, so the error is logged once and not
    // every frame.
    if (failed && generation == device->Generation()) return false;
    // Must come before the new generation is stored, because Release checks the old one and then
    // sets it to 0.
    Release();
    generation = device->Generation();
    ShaderSource source;
    source.vertex = UI_VS;
    source.fragment = UI_FS;
    std::string error;
    shader = Shader::Compile("UI", source, error);
    if (!shader) {
        Log::Error(error);
        failed = true;
        return false;
    }
    RenderBackend& backend = device->Backend();
    screenLocation = backend.UniformLocation(shader->Program(), "uScreen");
    textureLocation = backend.UniformLocation(shader->Program(), "uTexture");
    vbo = backend.CreateBuffer();
    ibo = backend.CreateBuffer();
    vao = backend.CreateVertexLayout(vbo, ibo, sizeof(UiVertex), UI_ATTRIBUTES);
    backend.BindVertexLayout(0);
    failed = false;
    return true;
}

void UiRenderer::DrawOverlay(RenderContext& context, int width, int height) {
    lastDrawCalls = 0;
    for (Canvas* canvas : Canvas::AllEnabled()) Draw(context, canvas->DrawList(), width, height);
}

void UiRenderer::DrawGui(RenderContext& context, int width, int height) {
    // The list stays until the next frame's GUI pass, so a frame drawn again (a screenshot) shows it.
    Draw(context, GUI::DrawList(), width, height);
}

void UiRenderer::Draw(RenderContext& context, const UiDrawList& list, int width, int height) {
    // Prepare is tested last, so an empty list or screen creates no GPU objects.
    if (list.Empty() || width <= 0 || height <= 0 || !Prepare()) return;
    context.EndPass();
    RenderBackend& backend = context.Backend();
    backend.BindRenderTarget(context.Device().BackbufferTarget());
    backend.SetViewport(PixelRect{0, 0, width, height});
    backend.SetRenderState(UI_STATE);
    backend.UseProgram(shader->Program());
    backend.SetUniform(screenLocation, glm::vec2(static_cast<float>(width), static_cast<float>(height)));
    backend.SetUniform(textureLocation, 0);
    backend.BindVertexLayout(vao);

    const auto& vertices = list.Vertices();
    const std::size_t bytes = vertices.size() * sizeof(UiVertex);
    constexpr auto VERTEX = RenderBackend::BufferKind::Vertex;
    if (bytes > vboBytes) {
        // Half as much again is reserved so that a slowly growing list does not reallocate every
        // frame.
        vboBytes = bytes + bytes / 2;
        backend.AllocateBuffer(VERTEX, vbo, vboBytes, nullptr, RenderBackend::BufferUsage::Stream);
    }
    backend.UpdateBuffer(VERTEX, vbo, bytes, vertices.data());
    const std::size_t quads = vertices.size() / 4;
    if (quads > quadCapacity) {
        // One index list serves every batch: quad q is vertices 4q..4q+3 as two triangles.
        quadCapacity = quads + quads / 2 + 64;
        // With 10 quads the capacity becomes 10 + 5 + 64 = 79, and the indices are filled for all
        // of it, so later lists up to that size need no new upload.
        std::vector<std::uint32_t> indices(quadCapacity * 6);
        for (std::size_t q = 0; q < quadCapacity; ++q) {
            const auto b = static_cast<std::uint32_t>(q * 4);
            // Quad 1 gives 4, 5, 6 and 6, 7, 4: two triangles sharing a diagonal, which needs the
            // four corners stored in order around the quad.
            const std::uint32_t tri[6] = {b, b + 1, b + 2, b + 2, b + 3, b};
            std::copy(tri, tri + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        backend.AllocateBuffer(RenderBackend::BufferKind::Index, ibo, indices.size() * sizeof(std::uint32_t),
                               indices.data(), RenderBackend::BufferUsage::Static);
    }
    int draws = 0;
    for (const UiBatch& batch : list.Batches()) {
        Texture* texture = batch.texture ? batch.texture : white.get();
        unsigned int name = texture->PrepareForSampling();
        // A texture with no name to bind is replaced by white, so its quads show as plain colour.
        if (!name) name = white->PrepareForSampling();
        backend.BindTexture(0, name);
        if (batch.clipped) {
            // The clip is widened to whole pixels so that partly covered ones stay visible: 10.3
            // to 20.6 becomes 10 to 21, a width of 11.
            const int x0 = static_cast<int>(std::floor(batch.clip.x)), y0 = static_cast<int>(std::floor(batch.clip.y));
            const int x1 = static_cast<int>(std::ceil(batch.clip.XMax())), y1 = static_cast<int>(std::ceil(batch.clip.YMax()));
            backend.SetScissor(true, PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
        } else {
            // The batch before may have left its scissor on.
            backend.SetScissor(false);
        }
        const std::uint32_t firstQuad = batch.firstVertex / 4, quadCount = batch.vertexCount / 4;
        // A batch of 12 vertices starting at vertex 8 is quads 2 to 4, so it draws 18 indices from
        // index 12.
        backend.DrawIndexed(firstQuad * 6, static_cast<int>(quadCount * 6));
        ++draws;
    }
    backend.SetScissor(false);
    backend.BindVertexLayout(0);
    context.CountDrawCalls(draws);
    // Added rather than assigned, because Draw runs once for each canvas and again for the GUI.
    lastDrawCalls += draws;
}

}  // namespace engine::ui
