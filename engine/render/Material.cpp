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

Material::Material(std::string shader) : name(shader), shaderName(std::move(shader)) {}

Material::Material(const Material& other)
    : name(other.name + " (Instance)"), shaderName(other.shaderName), renderQueue(other.renderQueue),
      properties(other.properties) {}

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

void Material::SetFloat(std::string_view p, float v) { properties.SetFloat(Shader::PropertyToID(p), v); }
void Material::SetColor(std::string_view p, const Color& v) {
    properties.SetColor(Shader::PropertyToID(p), v.ToVector4());
}
void Material::SetVector(std::string_view p, glm::vec4 v) { properties.SetVector(Shader::PropertyToID(p), v); }
void Material::SetMatrix(std::string_view p, const glm::mat4& v) {
    properties.SetMatrix(Shader::PropertyToID(p), v);
}
void Material::SetTexture(std::string_view p, std::shared_ptr<Texture> t) {
    properties.SetTexture(Shader::PropertyToID(p), std::move(t));
}

void Material::SetInt(std::string_view p, int v) { properties.SetInt(Shader::PropertyToID(p), v); }
void Material::SetBuffer(std::string_view p, std::shared_ptr<GraphicsBuffer> b) {
    properties.SetBuffer(Shader::PropertyToID(p), std::move(b));
}
int Material::GetInt(std::string_view p) const {
    const auto* v = properties.Find(Shader::PropertyToID(p));
    return v ? static_cast<int>(v->vector.x) : 0;
}
std::shared_ptr<GraphicsBuffer> Material::GetBuffer(std::string_view p) const {
    const auto* v = properties.Find(Shader::PropertyToID(p));
    return v ? v->buffer : nullptr;
}

float Material::GetFloat(std::string_view p) const {
    const auto* v = properties.Find(Shader::PropertyToID(p));
    return v ? v->vector.x : 0.0f;
}
Color Material::GetColor(std::string_view p) const {
    const glm::vec4 v = GetVector(p);
    return {v.x, v.y, v.z, v.w};
}
glm::vec4 Material::GetVector(std::string_view p) const {
    const auto* v = properties.Find(Shader::PropertyToID(p));
    return v ? v->vector : glm::vec4(0.0f);
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view p) const {
    const auto* v = properties.Find(Shader::PropertyToID(p));
    return v ? v->texture : nullptr;
}
bool Material::HasProperty(std::string_view p) const { return properties.Has(Shader::PropertyToID(p)); }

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
    if (cachedLibrary != library.Serial() || cachedVersion != version || !cachedShader) {
        cachedShader = library.FindOrMissing(shaderName);
        cachedLibrary = library.Serial();
        cachedVersion = version;
    }
    return cachedShader;
}

int Material::EffectiveQueue(ShaderLibrary& library) {
    if (renderQueue >= 0) return renderQueue;
    Shader* s = ResolveShader(library);
    return s ? s->State().queue : RenderState::QUEUE_GEOMETRY;
}

} // namespace engine
