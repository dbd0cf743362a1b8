/*
 * Issues the OpenGL ES calls for drawing meshes, a sky and full-target copies. BeginPass checks
 * and stores the camera matrices and binds the target; Clear, DrawMesh and DrawSkybox do nothing
 * outside a pass, and EndPass closes it. A draw selects the shader and its fixed state first, then
 * uploads the uniforms, then binds the vertex array. SetLights and SetTime only store values,
 * which later draws upload. Blit works outside passes and closes an open one, so drawing
 * afterwards needs a new BeginPass.
 */
#include "engine/render/RenderContext.h"

#include <GLES3/gl31.h>
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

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

// Needs a current GL context, as it creates objects and sets state at once. emptyBuffer is bound
// where a shader's storage block has been given no buffer; emptyVao serves the draws without
// vertex attributes.
RenderContext::RenderContext(GraphicsDevice& dev) : device(dev), emptyBuffer(std::make_unique<GraphicsBuffer>(1, 16)) {
    glGenVertexArrays(1, &emptyVao);
    glFrontFace(GL_CW);  // left-handed world: front faces wind clockwise on screen
    glDepthFunc(GL_LEQUAL);
}

RenderContext::~RenderContext() {
    // GL names belong to the context that made them; once that device is gone there is nothing
    // left to delete.
    if (GraphicsDevice::IsAlive(device.Generation()) && emptyVao) glDeleteVertexArrays(1, &emptyVao);
}

bool RenderContext::IsFinite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (!std::isfinite(m[c][r])) return false;
        }
    }
    return true;
}

glm::mat3 RenderContext::NormalMatrix(const glm::mat4& objectToWorld) {
    // The cofactor matrix is the inverse-transpose times the determinant, so it points normals the same
    // way but stays defined when the model matrix is singular (a scale of 0 on one axis): the faces that
    // keep an area still get their normal. The shader normalises, so only the direction matters.
    const glm::vec3 a(objectToWorld[0]), b(objectToWorld[1]), c(objectToWorld[2]);
    // Scaling by (2, 1, 0) gives the columns (0, 0, 0), (0, 0, 0) and (0, 0, 2), so the z normal
    // survives although no inverse exists.
    glm::mat3 cofactor(glm::cross(b, c), glm::cross(c, a), glm::cross(a, b));
    // The determinant is needed for its sign only. For a scale of (-1, 1, 1) it is -1 and the
    // cofactors are the diagonal (1, -1, -1); flipping them gives (-1, 1, 1), the true normal
    // transform.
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

void RenderContext::BindTarget(RenderTexture* rt) {
    const unsigned int fbo = rt ? rt->Framebuffer() : device.BackbufferFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
}

// On false no pass is open, so the draws that follow are skipped. The camera members are assigned
// only after the last check.
bool RenderContext::BeginPass(RenderTexture* rt, PixelRect rect, const glm::mat4& v, const glm::mat4& p) {
    if (inPass) EndPass();
    if (rect.width <= 0 || rect.height <= 0 || !IsFinite(v) || !IsFinite(p)) return false;
    const glm::mat4 vp = p * v;
    const glm::mat4 inv = glm::inverse(vp);
    const glm::mat4 invView = glm::inverse(v);
    // glm::inverse does not report a singular matrix: it divides by a determinant of zero, and the
    // infinities or NaNs that result are caught here.
    if (!IsFinite(vp) || !IsFinite(inv) || !IsFinite(invView)) return false;
    if (rt && !rt->Framebuffer()) return false;
    target = rt;
    viewport = rect;
    view = v;
    projection = p;
    viewProjection = vp;
    inverseViewProjection = inv;
    cameraPosition = glm::vec3(invView[3]);
    BindTarget(rt);
    glViewport(rect.x, rect.y, rect.width, rect.height);
    // glClear ignores the viewport but obeys the scissor, so without this a clear would wipe the
    // whole target and not just rect.
    glScissor(rect.x, rect.y, rect.width, rect.height);
    glEnable(GL_SCISSOR_TEST);
    inPass = true;
    return true;
}

// Can be called with no pass open. The matrices stay as they were, and a later Blit still uploads
// them.
void RenderContext::EndPass() {
    if (!inPass) return;
    if (target) target->MarkDrawn();
    glDisable(GL_SCISSOR_TEST);
    inPass = false;
    target = nullptr;
}

void RenderContext::Clear(bool color, bool depth, glm::vec4 c) {
    if (!inPass) return;
    GLbitfield bits = 0;
    if (color) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(c.x, c.y, c.z, c.w);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // glClear obeys the depth mask, which ApplyState leaves off after a shader without zWrite;
        // the clear would then have no effect on depth.
        glDepthMask(GL_TRUE);
        glClearDepthf(1.0f);
        bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

// Replaces the whole light set. Lights are taken in span order until their kind is full and the
// rest are dropped without a message, so the order given decides which ones count.
void RenderContext::SetLights(std::span<const LightData> lights, glm::vec4 amb) {
    ambient = amb;
    dirCount = pointCount = 0;
    for (const LightData& l : lights) {
        const glm::vec4 color = glm::vec4(glm::vec3(l.color) * l.intensity, 1.0f);
        if (l.kind == LightData::Kind::Directional) {
            // Skips instead of stopping, because a later light of the other kind may still find
            // room.
            if (dirCount >= Shader::MAX_DIRECTIONAL_LIGHTS) continue;
            dirDir[dirCount] = glm::vec4(l.direction, 0.0f);
            dirColor[dirCount] = color;
            ++dirCount;
        } else {
            if (pointCount >= Shader::MAX_POINT_LIGHTS) continue;
            pointPos[pointCount] = glm::vec4(l.position, l.range);
            pointColor[pointCount] = color;
            ++pointCount;
        }
    }
}

void RenderContext::SetTime(float seconds, int frame) {
    time = glm::vec4(seconds, std::sin(seconds), std::cos(seconds), static_cast<float>(frame));
}

bool RenderContext::UseShader(Shader& shader) {
    glUseProgram(shader.Program());
    ApplyState(shader);
    return true;
}

// Sets each state outright, also to its off value, so nothing carries over from the shader used
// before.
void RenderContext::ApplyState(const Shader& shader) {
    const RenderState& s = shader.State();
    if (s.zTest) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(s.zWrite ? GL_TRUE : GL_FALSE);
    switch (s.cull) {
    case CullMode::Back:
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        break;
    case CullMode::Front:
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        break;
    case CullMode::Off: glDisable(GL_CULL_FACE); break;
    }
    switch (s.blend) {
    case BlendMode::Opaque: glDisable(GL_BLEND); break;
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        // Alpha uses its own factors so that coverage adds up: a source alpha of 0.5 over 0 stores
        // 0.5, where GL_SRC_ALPHA would store 0.25.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    case BlendMode::Premultiplied:
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
}

// glUniform calls write to the program in use, so UseShader must come first. A negative location
// means the shader has no such active uniform.
void RenderContext::SetPassUniforms(const Shader& shader) {
    const Shader::Builtins& b = shader.BuiltinLocations();
    if (b.matrixV >= 0) glUniformMatrix4fv(b.matrixV, 1, GL_FALSE, glm::value_ptr(view));
    if (b.matrixP >= 0) glUniformMatrix4fv(b.matrixP, 1, GL_FALSE, glm::value_ptr(projection));
    if (b.matrixVP >= 0) glUniformMatrix4fv(b.matrixVP, 1, GL_FALSE, glm::value_ptr(viewProjection));
    if (b.invViewProj >= 0) glUniformMatrix4fv(b.invViewProj, 1, GL_FALSE, glm::value_ptr(inverseViewProjection));
    if (b.cameraPos >= 0) glUniform3fv(b.cameraPos, 1, glm::value_ptr(cameraPosition));
    if (b.time >= 0) glUniform4fv(b.time, 1, glm::value_ptr(time));
}

void RenderContext::SetLightUniforms(const Shader& shader) {
    const Shader::Builtins& b = shader.BuiltinLocations();
    if (b.ambient >= 0) glUniform4fv(b.ambient, 1, glm::value_ptr(ambient));
    // Sent even when it is 0, or the program would go on using the count of an earlier draw. Array
    // elements past the count are not refreshed.
    if (b.dirLightCount >= 0) glUniform1i(b.dirLightCount, dirCount);
    if (b.dirLightDir >= 0 && dirCount > 0) glUniform4fv(b.dirLightDir, dirCount, glm::value_ptr(dirDir[0]));
    if (b.dirLightColor >= 0 && dirCount > 0) glUniform4fv(b.dirLightColor, dirCount, glm::value_ptr(dirColor[0]));
    if (b.pointLightCount >= 0) glUniform1i(b.pointLightCount, pointCount);
    if (b.pointLightPos >= 0 && pointCount > 0) glUniform4fv(b.pointLightPos, pointCount, glm::value_ptr(pointPos[0]));
    if (b.pointLightColor >= 0 && pointCount > 0) {
        glUniform4fv(b.pointLightColor, pointCount, glm::value_ptr(pointColor[0]));
    }
}

// A property is looked up in the block, then in the material; failing both, the shader's default,
// the identity, a white texture or emptyBuffer stands in. An entry in the block hides the
// material's even when it holds a null texture, which then draws white.
void RenderContext::SetMaterialUniforms(Shader& shader, const Material* material, const MaterialPropertyBlock* block) {
    for (const Shader::MaterialUniform& u : shader.MaterialUniforms()) {
        const PropertySheet::Value* value = block ? block->Properties().Find(u.propertyId) : nullptr;
        if (!value && material) value = material->Properties().Find(u.propertyId);
        if (u.kind == Shader::UniformKind::Texture) {
            Texture* tex = value && value->texture ? value->texture.get() : nullptr;
            unsigned int name = tex ? tex->PrepareForSampling() : 0;
            if (!name) name = Texture2D::White()->PrepareForSampling();
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.textureUnit));
            glBindTexture(GL_TEXTURE_2D, name);
            continue;
        }
        if (u.kind == Shader::UniformKind::Mat4) {
            const glm::mat4 m = value ? value->matrix : glm::mat4(1.0f);
            glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(m));
            continue;
        }
        // A texture entry has no meaningful vector, so a number uniform of that id takes its
        // default.
        const glm::vec4 v = value && value->type != PropertySheet::Type::Texture ? value->vector : u.defaultValue;
        switch (u.kind) {
        case Shader::UniformKind::Float: glUniform1f(u.location, v.x); break;
        case Shader::UniformKind::Vec2: glUniform2f(u.location, v.x, v.y); break;
        case Shader::UniformKind::Vec3: glUniform3f(u.location, v.x, v.y, v.z); break;
        case Shader::UniformKind::Vec4: glUniform4f(u.location, v.x, v.y, v.z, v.w); break;
        case Shader::UniformKind::Int: glUniform1i(u.location, static_cast<int>(v.x)); break;
        default: break;
        }
    }
    // The loop leaves the last texture's unit active; going back to unit 0 keeps later binds off
    // it.
    glActiveTexture(GL_TEXTURE0);
    for (const Shader::StorageBlock& sb : shader.StorageBlocks()) {
        const PropertySheet::Value* value = block ? block->Properties().Find(sb.propertyId) : nullptr;
        if (!value && material) value = material->Properties().Find(sb.propertyId);
        unsigned int name = value && value->buffer ? value->buffer->PrepareForBinding() : 0;
        if (!name) name = emptyBuffer->PrepareForBinding();
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, static_cast<GLuint>(sb.binding), name);
    }
}

void RenderContext::DrawMesh(Mesh& mesh, int submesh, Material& material, const glm::mat4& objectToWorld,
                             const MaterialPropertyBlock* block) {
    if (!inPass) return;
    if (submesh < 0 || submesh >= mesh.SubMeshCount() || mesh.IndexCount(submesh) == 0) return;
    Shader* shader = material.ResolveShader(shaders);
    if (!shader) return;
    // Textures upload (and bind GL_TEXTURE_2D) before the vertex array is bound for the draw.
    UseShader(*shader);
    SetPassUniforms(*shader);
    SetLightUniforms(*shader);
    SetMaterialUniforms(*shader, &material, block);
    const Shader::Builtins& b = shader->BuiltinLocations();
    if (b.objectToWorld >= 0) glUniformMatrix4fv(b.objectToWorld, 1, GL_FALSE, glm::value_ptr(objectToWorld));
    if (b.normalMatrix >= 0) {
        const glm::mat3 normalMatrix = NormalMatrix(objectToWorld);
        glUniformMatrix3fv(b.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    }
    if (!mesh.Bind()) return;
    const std::uint32_t first = mesh.SubMeshFirstIndex(submesh);
    // The last argument is an offset in bytes into the bound index buffer: a first index of 36
    // becomes 144.
    glDrawElements(GL_TRIANGLES, mesh.IndexCount(submesh), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
    // Unbound so that later buffer calls cannot alter the mesh's vertex array.
    glBindVertexArray(0);
    ++drawCalls;
}

void RenderContext::DrawSkybox(Material& material) {
    if (!inPass) return;
    Shader* shader = material.ResolveShader(shaders);
    if (!shader) return;
    UseShader(*shader);
    SetPassUniforms(*shader);
    SetMaterialUniforms(*shader, &material, nullptr);
    glBindVertexArray(emptyVao);
    // Three vertices with no attributes: the vertex shader has to derive their positions itself,
    // for example from gl_VertexID.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++drawCalls;
}

void RenderContext::Blit(Texture& source, RenderTexture* rt, Material* material, int pass) {
    const int w = rt ? rt->Width() : device.Width();
    const int h = rt ? rt->Height() : device.Height();
    Blit(source, rt, PixelRect{0, 0, w, h}, material, pass);
}

void RenderContext::Blit(Texture& source, RenderTexture* rt, PixelRect rect, Material* material, int pass) {
    if (inPass) EndPass();
    Shader* shader = material ? material->ResolveShader(shaders) : shaders.Blit();
    // Pass 0 is the shader itself. A later pass that does not exist turns shader into null, and
    // the check below then ends the blit.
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
    // Bound only after PrepareForSampling, whose work may change the framebuffer binding.
    BindTarget(rt);
    glViewport(rect.x, rect.y, rect.width, rect.height);
    glDisable(GL_SCISSOR_TEST);
    UseShader(*shader);
    SetPassUniforms(*shader);
    SetMaterialUniforms(*shader, material, nullptr);
    // The source always goes to "_MainTex", whatever the material holds there.
    const int mainTex = Shader::PropertyToID("_MainTex");
    // Comes after SetMaterialUniforms, which has just bound the material's own texture or white to
    // this unit; in the other order the source would be lost.
    for (const Shader::MaterialUniform& u : shader->MaterialUniforms()) {
        if (u.propertyId == mainTex && u.kind == Shader::UniformKind::Texture) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.textureUnit));
            glBindTexture(GL_TEXTURE_2D, sourceName);
            glActiveTexture(GL_TEXTURE0);
        }
    }
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    if (rt) rt->MarkDrawn();
    ++drawCalls;
}

} // namespace engine
