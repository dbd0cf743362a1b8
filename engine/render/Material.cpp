/*
 * Holds a shader name, a queue and property values, and looks up the compiled shader only when it
 * is asked for. The last lookup is kept with its library serial and source version, and a new
 * shader name drops it so that ResolveShader looks again. Texture scale and offset share one
 * vector property, so each setter reads the whole vector and writes it back with two components
 * replaced.
 */
#include "engine/render/Material.h"

#include <string>

#include "engine/render/GraphicsBuffer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
int StId(std::string_view property) {
    // Short texture names stay in the small-string buffer: no allocation per call.
    std::string st(property);
    st += "_ST";
    return Shader::PropertyToID(st);
}
} // namespace

// The name is copied before the move empties the argument: members initialise in declaration
// order, and name is declared ahead of shaderName.
Material::Material(std::string shader) : name(shader), shaderName(std::move(shader)) {}

Material::Material(const Material& other)
    : ShaderProperties(other), name(other.name + " (Instance)"), shaderName(other.shaderName),
      renderQueue(other.renderQueue) {}

// Unlike the copy constructor, assignment takes the name without a suffix.
Material& Material::operator=(const Material& other) {
    if (this == &other) return *this;
    name = other.name;
    shaderName = other.shaderName;
    renderQueue = other.renderQueue;
    properties = other.properties;
    cachedLibrary = 0;
    cachedShader = nullptr;
    return *this;
}

void Material::SetShaderName(std::string value) {
    if (value == shaderName) return;
    shaderName = std::move(value);
    cachedLibrary = 0;
    cachedShader = nullptr;
}

// An unset property reads as scale (1, 1) and offset (0, 0), so setting only the offset (0.5, 0)
// stores (1, 1, 0.5, 0).
glm::vec4 Material::StOf(std::string_view p) const {
    const auto* v = properties.Find(StId(p));
    return v ? v->vector : glm::vec4(1, 1, 0, 0);
}

void Material::SetTextureOffset(std::string_view p, glm::vec2 offset) {
    glm::vec4 st = StOf(p);
    properties.SetVector(StId(p), glm::vec4(st.x, st.y, offset.x, offset.y));
}
void Material::SetTextureScale(std::string_view p, glm::vec2 scale) {
    glm::vec4 st = StOf(p);
    properties.SetVector(StId(p), glm::vec4(scale.x, scale.y, st.z, st.w));
}
glm::vec2 Material::GetTextureOffset(std::string_view p) const {
    glm::vec4 st = StOf(p);
    return {st.z, st.w};
}
glm::vec2 Material::GetTextureScale(std::string_view p) const {
    glm::vec4 st = StOf(p);
    return {st.x, st.y};
}

Shader* Material::ResolveShader(ShaderLibrary& library) {
    const unsigned int version = ShaderLibrary::SourceVersion();
    // A null shader is never treated as cached; it is looked up again on the next call.
    if (cachedLibrary != library.Serial() || cachedVersion != version || !cachedShader) {
        cachedShader = library.FindOrMissing(shaderName);
        cachedLibrary = library.Serial();
        cachedVersion = version;
    }
    return cachedShader;
}

int Material::EffectiveQueue(ShaderLibrary* library) {
    if (renderQueue >= 0) return renderQueue;
    if (!library) return ShaderLibrary::SourceQueue(shaderName);
    Shader* s = ResolveShader(*library);
    return s ? s->State().queue : RenderState::QUEUE_GEOMETRY;
}

} // namespace engine
