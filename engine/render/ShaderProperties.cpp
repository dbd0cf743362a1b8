/*
 * Setters and getters here turn a property name into an ID with Shader::PropertyToID and then work
 * on the one PropertySheet, so a name set here and a name read here meet at the same entry.
 * Getters look the entry up with Find and give a zero value or nullptr when there is none, so
 * reading never needs a set before it. Floats, ints, colours and vectors are all read from the
 * entry's vector field.
 */
#include "engine/render/ShaderProperties.h"

#include "engine/render/GraphicsBuffer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

void ShaderProperties::SetFloat(std::string_view p, float v) { properties.SetFloat(Shader::PropertyToID(p), v); }
// Stored as a plain vector, so GetVector on the same name gives the colour's four channels.
void ShaderProperties::SetColor(std::string_view p, const Color& v) {
    properties.SetColor(Shader::PropertyToID(p), v.ToVector4());
}
void ShaderProperties::SetVector(std::string_view p, glm::vec4 v) {
    properties.SetVector(Shader::PropertyToID(p), v);
}
void ShaderProperties::SetMatrix(std::string_view p, const glm::mat4& v) {
    properties.SetMatrix(Shader::PropertyToID(p), v);
}
void ShaderProperties::SetTexture(std::string_view p, std::shared_ptr<Texture> t) {
    properties.SetTexture(Shader::PropertyToID(p), std::move(t));
}

void ShaderProperties::SetInt(std::string_view p, int v) { properties.SetInt(Shader::PropertyToID(p), v); }
void ShaderProperties::SetBuffer(std::string_view p, std::shared_ptr<GraphicsBuffer> b) {
    properties.SetBuffer(Shader::PropertyToID(p), std::move(b));
}

int ShaderProperties::GetInt(std::string_view p) const {
    const auto* v = properties.Find(Shader::PropertyToID(p));
    // Read from the float x component and cut toward zero: an x of 2.9 gives 2.
    return v ? static_cast<int>(v->vector.x) : 0;
}
std::shared_ptr<GraphicsBuffer> ShaderProperties::GetBuffer(std::string_view p) const {
    const auto* v = properties.Find(Shader::PropertyToID(p));
    return v ? v->buffer : nullptr;
}
float ShaderProperties::GetFloat(std::string_view p) const {
    const auto* v = properties.Find(Shader::PropertyToID(p));
    return v ? v->vector.x : 0.0f;
}
Color ShaderProperties::GetColor(std::string_view p) const {
    // Goes through GetVector, so an unset colour has alpha 0 too, not opaque black.
    const glm::vec4 v = GetVector(p);
    return {v.x, v.y, v.z, v.w};
}
glm::vec4 ShaderProperties::GetVector(std::string_view p) const {
    const auto* v = properties.Find(Shader::PropertyToID(p));
    return v ? v->vector : glm::vec4(0.0f);
}
std::shared_ptr<Texture> ShaderProperties::GetTexture(std::string_view p) const {
    const auto* v = properties.Find(Shader::PropertyToID(p));
    return v ? v->texture : nullptr;
}
bool ShaderProperties::HasProperty(std::string_view p) const { return properties.Has(Shader::PropertyToID(p)); }

} // namespace engine
