/*
 * Turns UI draw lists into OpenGL ES draws on the back buffer. DrawOverlay and DrawGui both pass
 * through Draw, which has Prepare build the shader and buffers when the device generation is new,
 * uploads the vertices and then walks the batches in order. The GL names belong to one device
 * generation, so they are rebuilt after the device changes. DrawOverlay zeroes the draw count and
 * DrawGui adds to it, so the count covers a frame only when DrawOverlay runs first.
 */
#include "engine/ui/UiRenderer.h"

#include <GLES3/gl31.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

namespace {
// Maps pixels to clip space with the origin at the bottom left: on a 1920 wide screen x = 0 gives
// -1, 960 gives 0 and 1920 gives 1. The attribute locations 0, 2 and 3 must match those set in
// Prepare.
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
const char* UI_FS = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";
}  // namespace

UiRenderer::UiRenderer() : white(Texture2D::White()) {}

UiRenderer::~UiRenderer() { Release(); }

void UiRenderer::Release() {
    // GL names mean something only in the context that made them, so they are deleted only while
    // that generation is alive; otherwise they are just forgotten.
    if (generation && GraphicsDevice::IsAlive(generation)) {
        if (vao) glDeleteVertexArrays(1, &vao);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (ibo) glDeleteBuffers(1, &ibo);
    }
    shader.reset();
    vao = vbo = ibo = 0;
    // Zero capacities make the next Draw allocate storage for the new, empty buffers.
    vboBytes = quadCapacity = 0;
    generation = 0;
}

// Returns true when the GL objects fit the current device, building them if needed.
bool UiRenderer::Prepare() {
    GraphicsDevice* device = GraphicsDevice::Current();
    if (!device) return false;
    if (generation == device->Generation() && shader) return true;
    // A shader that failed to compile is not tried again on the same device, which would log the
    // error every frame; a new generation gets a new attempt.
    if (failed && generation == device->Generation()) return false;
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
    screenLocation = glGetUniformLocation(shader->Program(), "uScreen");
    textureLocation = glGetUniformLocation(shader->Program(), "uTexture");
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The vertex array object records the index buffer binding, so this must come while it is
    // bound; Draw then gets the index buffer by binding the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(3);
    // Normalised bytes: 0..255 reaches the shader as 0..1, in memory order r, g, b, a.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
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
    if (list.Empty() || width <= 0 || height <= 0 || !Prepare()) return;
    // The render context's pass ends before raw GL calls change the framebuffer and state.
    context.EndPass();
    glBindFramebuffer(GL_FRAMEBUFFER, context.Device().BackbufferFramebuffer());
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends by source alpha, while the alpha channel adds up coverage: 0.5 drawn over 0.5
    // gives 0.5 + 0.5 * 0.5 = 0.75. One factor pair for both would square the source alpha.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(shader->Program());
    glUniform2f(screenLocation, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(textureLocation, 0);
    glBindVertexArray(vao);

    const auto& vertices = list.Vertices();
    const std::size_t bytes = vertices.size() * sizeof(UiVertex);
    // The array buffer binding is not part of the vertex array object, so it is set again before
    // the upload.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    if (bytes > vboBytes) {
        // Half as much again is reserved, so a slowly growing UI does not reallocate each frame:
        // 1000 bytes needed reserves 1500.
        vboBytes = bytes + bytes / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    const std::size_t quads = vertices.size() / 4;
    // The indices depend only on the quad number, so they are rewritten only when the capacity
    // grows: 100 quads give 100 + 50 + 64 = 214, or 1284 indices.
    if (quads > quadCapacity) {
        // One index list serves every batch: quad q is vertices 4q..4q+3 as two triangles.
        quadCapacity = quads + quads / 2 + 64;
        std::vector<std::uint32_t> indices(quadCapacity * 6);
        for (std::size_t q = 0; q < quadCapacity; ++q) {
            const auto b = static_cast<std::uint32_t>(q * 4);
            const std::uint32_t tri[6] = {b, b + 1, b + 2, b + 2, b + 3, b};
            std::copy(tri, tri + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glActiveTexture(GL_TEXTURE0);
    int draws = 0;
    for (const UiBatch& batch : list.Batches()) {
        Texture* texture = batch.texture ? batch.texture : white.get();
        unsigned int name = texture->PrepareForSampling();
        // A texture with no GL name to sample yet is drawn as plain white times the vertex colour.
        if (!name) name = white->PrepareForSampling();
        glBindTexture(GL_TEXTURE_2D, name);
        if (batch.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Rounds outwards so partly covered pixels are kept: a clip from 10.4 to 20.2 becomes
            // 10 to 21, 11 pixels wide. An inverted clip gets size 0, because glScissor rejects
            // negative sizes.
            const int x0 = static_cast<int>(std::floor(batch.clip.x)), y0 = static_cast<int>(std::floor(batch.clip.y));
            const int x1 = static_cast<int>(std::ceil(batch.clip.XMax())), y1 = static_cast<int>(std::ceil(batch.clip.YMax()));
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // A batch with firstVertex 8 and vertexCount 12 is quads 2 to 4: 18 indices from byte
        // offset 2 * 6 * 4 = 48.
        const std::uint32_t firstQuad = batch.firstVertex / 4, quadCount = batch.vertexCount / 4;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(firstQuad) * 6 * sizeof(std::uint32_t)));
        ++draws;
    }
    // The scissor test and the depth mask also limit glClear, so leaving them set would spoil
    // later clears.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    context.CountDrawCalls(draws);
    lastDrawCalls += draws;
}

}  // namespace engine::ui
