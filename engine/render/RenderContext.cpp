/*
 * Turns passes, mesh draws, skyboxes and blits into backend calls. BeginPass checks and stores the
 * target and camera matrices, which later draws send as uniforms; drawing meshes, skyboxes and
 * clearing do nothing outside a pass, while Blit ends an open pass and binds its own target.
 * Lights and time are kept until they are set again, so they must be set before the draws that
 * need them. Each draw selects the shader first, then fills its uniforms, textures and storage
 * buffers, then issues the draw and counts it.
 */
#include "engine/render/RenderContext.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/render/GraphicsBuffer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/core/Log.h"
#include "engine/render/LogOnce.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

// The small buffer is bound wherever a shader's storage block has no buffer of its own; see
// SetMaterialUniforms.
RenderContext::RenderContext(GraphicsDevice& dev)
    : device(dev), backend(dev.Backend()), emptyBuffer(std::make_unique<GraphicsBuffer>(1, 16)) {}

RenderContext::~RenderContext() = default;

bool RenderContext::IsFinite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (!std::isfinite(m[c][r])) return false;
        }
    }
    return true;
}

// Worked example: a scale of (2, 1, 1) gives cofactors with diagonal (1, 2, 2), and dividing by
// the largest gives (0.5, 1, 1), the inverse scale that normals need.
glm::mat3 RenderContext::NormalMatrix(const glm::mat4& objectToWorld) {
    // The cofactor matrix is the inverse-transpose times the determinant, so it points normals the same
    // way but stays defined when the model matrix is singular (a scale of 0 on one axis): the faces that
    // keep an area still get their normal. The shader normalises, so only the direction matters.
    const glm::vec3 a(objectToWorld[0]), b(objectToWorld[1]), c(objectToWorld[2]);
    glm::mat3 cofactor(glm::cross(b, c), glm::cross(c, a), glm::cross(a, b));
    // The first column dotted with the cross product of the other two is the determinant, and its
    // sign tells mirroring. A scale of (-1, 1, 1) gives cofactors (1, -1, -1) and a determinant of
    // -1, so the sign turns them into (-1, 1, 1).
    const float det = glm::dot(a, cofactor[0]);
    float largest = 0.0f;
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) largest = std::max(largest, std::fabs(cofactor[col][row]));
    }
    // Nothing with an area left (or no finite matrix): any normal will do, nothing is rasterised.
    if (!(largest > 0.0f) || !std::isfinite(largest)) return glm::mat3(1.0f);
    // A mirroring matrix flips the cofactors; scaling to about 1 keeps tiny and huge scales in range.
    return cofactor * ((det < 0.0f ? -1.0f : 1.0f) / largest);
}

// Null means the device's back buffer. The viewport and scissor are left alone, so callers set
// them straight after.
void RenderContext::BindTarget(RenderTexture* rt) {
    backend.BindRenderTarget(rt ? rt->Framebuffer() : device.BackbufferTarget());
}

// Returns false when nothing can be drawn, and the caller must then not expect draws to land. An
// open pass is ended even so, but the stored target, matrices and camera stay as they were,
// because all checks come before the first assignment.
bool RenderContext::BeginPass(RenderTexture* rt, PixelRect rect, const glm::mat4& v, const glm::mat4& p) {
    if (inPass) EndPass();
    if (rect.width <= 0 || rect.height <= 0 || !IsFinite(v) || !IsFinite(p)) return false;
    const glm::mat4 vp = p * v;
    const glm::mat4 inv = glm::inverse(vp);
    const glm::mat4 invView = glm::inverse(v);
    // A singular matrix has no finite inverse, so it is refused here although its own entries
    // passed the first test.
    if (!IsFinite(vp) || !IsFinite(inv) || !IsFinite(invView)) return false;
    // Handle 0 names the window's frame buffer, so without this test a texture that has no target
    // would be drawn to the window.
    if (rt && !rt->Framebuffer()) return false;
    target = rt;
    viewport = rect;
    view = v;
    projection = p;
    viewProjection = vp;
    inverseViewProjection = inv;
    // The last column of the inverse view is the camera's world position: a view that moves the
    // world by (0, 0, -5) gives (0, 0, 5).
    cameraPosition = glm::vec3(invView[3]);
    BindTarget(rt);
    backend.SetViewport(rect);
    // The viewport does not limit a clear, but the scissor does, so Clear touches only this pass's
    // rectangle.
    backend.SetScissor(true, rect);
    inPass = true;
    return true;
}

// Does nothing without an open pass, so an extra call is harmless. The target is marked drawn
// before the pointer is dropped; the matrices are kept, and a later Blit still sends them.
void RenderContext::EndPass() {
    if (!inPass) return;
    if (target) target->MarkDrawn();
    backend.SetScissor(false);
    inPass = false;
    target = nullptr;
}

void RenderContext::Clear(bool color, bool depth, glm::vec4 c) {
    if (!inPass) return;
    backend.Clear(color, depth, c);
}

// Lights are taken in the order given, and those beyond the limit of their kind are dropped, so
// the caller should put the most important first. Resetting the counts is enough to retire the old
// entries, since only that many are sent.
void RenderContext::SetLights(std::span<const LightData> lights, glm::vec4 amb) {
    ambient = amb;
    dirCount = pointCount = 0;
    for (const LightData& l : lights) {
        // Intensity is folded into the colour and alpha is set to 1: (1, 0.5, 0) at intensity 2
        // becomes (2, 1, 0, 1).
        const glm::vec4 color = glm::vec4(glm::vec3(l.color) * l.intensity, 1.0f);
        if (l.kind == LightData::Kind::Directional) {
            // Skips this light rather than leaving the loop, as a later light of the other kind
            // may still have room.
            if (dirCount >= Shader::MAX_DIRECTIONAL_LIGHTS) continue;
            dirDir[dirCount] = glm::vec4(l.direction, 0.0f);
            dirColor[dirCount] = color;
            ++dirCount;
        } else {
            if (pointCount >= Shader::MAX_POINT_LIGHTS) continue;
            // The range travels in w, next to the position.
            pointPos[pointCount] = glm::vec4(l.position, l.range);
            pointColor[pointCount] = color;
            ++pointCount;
        }
    }
}

// Packs seconds, their sine and cosine, and the frame number: 0 seconds at frame 10 gives (0, 0,
// 1, 10).
void RenderContext::SetTime(float seconds, int frame) {
    time = glm::vec4(seconds, std::sin(seconds), std::cos(seconds), static_cast<float>(frame));
}

// Must come before any uniform is set, because the backend writes uniforms to the program in use.
bool RenderContext::UseShader(Shader& shader) {
    backend.UseProgram(shader.Program());
    backend.SetRenderState(shader.State());
    return true;
}

// A negative location means the shader does not use that built-in, so it is skipped.
void RenderContext::SetPassUniforms(const Shader& shader) {
    const Shader::Builtins& b = shader.BuiltinLocations();
    if (b.matrixV >= 0) backend.SetUniform(b.matrixV, view);
    if (b.matrixP >= 0) backend.SetUniform(b.matrixP, projection);
    if (b.matrixVP >= 0) backend.SetUniform(b.matrixVP, viewProjection);
    if (b.invViewProj >= 0) backend.SetUniform(b.invViewProj, inverseViewProjection);
    if (b.cameraPos >= 0) backend.SetUniform(b.cameraPos, cameraPosition);
    if (b.time >= 0) backend.SetUniform(b.time, time);
}

void RenderContext::SetLightUniforms(const Shader& shader) {
    const Shader::Builtins& b = shader.BuiltinLocations();
    const auto dirs = static_cast<std::size_t>(dirCount), points = static_cast<std::size_t>(pointCount);
    if (b.ambient >= 0) backend.SetUniform(b.ambient, ambient);
    // The count is sent even when it is 0: a program keeps its uniforms between draws and would
    // otherwise go on using an old count. The arrays can then be skipped, as an empty span has
    // nothing to send.
    if (b.dirLightCount >= 0) backend.SetUniform(b.dirLightCount, dirCount);
    if (b.dirLightDir >= 0 && dirCount > 0) backend.SetUniform(b.dirLightDir, std::span<const glm::vec4>(dirDir, dirs));
    if (b.dirLightColor >= 0 && dirCount > 0) {
        backend.SetUniform(b.dirLightColor, std::span<const glm::vec4>(dirColor, dirs));
    }
    if (b.pointLightCount >= 0) backend.SetUniform(b.pointLightCount, pointCount);
    if (b.pointLightPos >= 0 && pointCount > 0) {
        backend.SetUniform(b.pointLightPos, std::span<const glm::vec4>(pointPos, points));
    }
    if (b.pointLightColor >= 0 && pointCount > 0) {
        backend.SetUniform(b.pointLightColor, std::span<const glm::vec4>(pointColor, points));
    }
}

// Looks up each property in the block first, then in the material, then falls back to a default.
// The entry found decides: a block entry with a null texture gives white, not the material's
// texture.
void RenderContext::SetMaterialUniforms(Shader& shader, const Material* material, const MaterialPropertyBlock* block) {
    for (const Shader::MaterialUniform& u : shader.MaterialUniforms()) {
        const PropertySheet::Value* value = block ? block->Properties().Find(u.propertyId) : nullptr;
        if (!value && material) value = material->Properties().Find(u.propertyId);
        if (u.kind == Shader::UniformKind::Texture) {
            Texture* tex = value && value->texture ? value->texture.get() : nullptr;
            unsigned int name = tex ? tex->PrepareForSampling() : 0;
            // Every texture unit the shader samples gets something, so a texture left by an
            // earlier draw does not show through.
            if (!name) name = Texture2D::White()->PrepareForSampling();
            backend.BindTexture(u.textureUnit, name);
            continue;
        }
        if (u.kind == Shader::UniformKind::Mat4) {
            const glm::mat4 m = value ? value->matrix : glm::mat4(1.0f);
            backend.SetUniform(u.location, m);
            continue;
        }
        const glm::vec4 v = value && value->type != PropertySheet::Type::Texture ? value->vector : u.defaultValue;
        switch (u.kind) {
        case Shader::UniformKind::Float: backend.SetUniform(u.location, v.x); break;
        case Shader::UniformKind::Vec2: backend.SetUniform(u.location, glm::vec2(v)); break;
        case Shader::UniformKind::Vec3: backend.SetUniform(u.location, glm::vec3(v)); break;
        case Shader::UniformKind::Vec4: backend.SetUniform(u.location, v); break;
        // Integers are stored as floats in x and truncated toward zero here.
        case Shader::UniformKind::Int: backend.SetUniform(u.location, static_cast<int>(v.x)); break;
        default: break;
        }
    }
    for (const Shader::StorageBlock& sb : shader.StorageBlocks()) {
        const PropertySheet::Value* value = block ? block->Properties().Find(sb.propertyId) : nullptr;
        if (!value && material) value = material->Properties().Find(sb.propertyId);
        unsigned int name = value && value->buffer ? value->buffer->PrepareForBinding() : 0;
        if (!name) name = emptyBuffer->PrepareForBinding();
        backend.BindStorageBuffer(sb.binding, name);
    }
}

void RenderContext::DrawMesh(Mesh& mesh, int submesh, Material& material, const glm::mat4& objectToWorld,
                             const MaterialPropertyBlock* block) {
    if (!inPass) return;
    if (submesh < 0 || submesh >= mesh.SubMeshCount() || mesh.IndexCount(submesh) == 0) return;
    Shader* shader = material.ResolveShader(shaders);
    if (!shader) return;
    // Textures upload before the vertex layout is bound for the draw.
    UseShader(*shader);
    SetPassUniforms(*shader);
    SetLightUniforms(*shader);
    SetMaterialUniforms(*shader, &material, block);
    const Shader::Builtins& b = shader->BuiltinLocations();
    if (b.objectToWorld >= 0) backend.SetUniform(b.objectToWorld, objectToWorld);
    if (b.normalMatrix >= 0) backend.SetUniform(b.normalMatrix, NormalMatrix(objectToWorld));
    // Bound last, and a mesh that cannot be bound is neither drawn nor counted.
    if (!mesh.Bind()) return;
    backend.DrawIndexed(mesh.SubMeshFirstIndex(submesh), mesh.IndexCount(submesh));
    // In OpenGL the index buffer binding belongs to the vertex layout, so a layout left bound
    // could be changed by a later index upload.
    backend.BindVertexLayout(0);
    ++drawCalls;
}

// Needs no mesh, lights or property block: the shader works from the pass uniforms and the
// material on a triangle that covers the viewport.
void RenderContext::DrawSkybox(Material& material) {
    if (!inPass) return;
    Shader* shader = material.ResolveShader(shaders);
    if (!shader) return;
    UseShader(*shader);
    SetPassUniforms(*shader);
    SetMaterialUniforms(*shader, &material, nullptr);
    backend.DrawFullScreenTriangle();
    ++drawCalls;
}

void RenderContext::Blit(Texture& source, RenderTexture* rt, Material* material, int pass) {
    const int w = rt ? rt->Width() : device.Width();
    const int h = rt ? rt->Height() : device.Height();
    Blit(source, rt, PixelRect{0, 0, w, h}, material, pass);
}

// Needs no pass and ends an open one, so the caller must begin again before drawing meshes.
// Without a material the built-in blit shader is used.
void RenderContext::Blit(Texture& source, RenderTexture* rt, PixelRect rect, Material* material, int pass) {
    if (inPass) EndPass();
    Shader* shader = material ? material->ResolveShader(shaders) : shaders.Blit();
    // Pass 0 is the shader itself; other numbers are looked up, and a missing one leaves the
    // shader null, so the test below returns.
    if (shader && pass != 0) {
        Shader* passShader = shader->Pass(pass);
        if (!passShader) {
            LogOnce::Error(fmt::format("blit-pass:{}:{}", shader->Name(), pass),
                           fmt::format("Shader '{}' has no pass {}: the blit draws nothing", shader->Name(), pass));
        }
        shader = passShader;
    }
    if (!shader || rect.width <= 0 || rect.height <= 0) return;
    const unsigned int sourceName = source.PrepareForSampling();  // resolves a multisampled source first
    BindTarget(rt);
    backend.SetViewport(rect);
    backend.SetScissor(false);
    UseShader(*shader);
    SetPassUniforms(*shader);
    SetMaterialUniforms(*shader, material, nullptr);
    // The source always goes to "_MainTex", whatever the material holds there.
    const int mainTex = Shader::PropertyToID("_MainTex");
    // Must run after SetMaterialUniforms, which has just bound the material's own texture or white
    // to this unit.
    for (const Shader::MaterialUniform& u : shader->MaterialUniforms()) {
        if (u.propertyId == mainTex && u.kind == Shader::UniformKind::Texture) {
            backend.BindTexture(u.textureUnit, sourceName);
        }
    }
    backend.DrawFullScreenTriangle();
    // No EndPass follows a blit, so the target is marked drawn here.
    if (rt) rt->MarkDrawn();
    ++drawCalls;
}

} // namespace engine
