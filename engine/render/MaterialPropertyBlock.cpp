/*
 * Stores and reads property values by name, turning the name into an id with Shader::PropertyToID
 * on each call and using that id in the properties table. The getters return zero for a property
 * that is not set, so HasProperty is the way to tell an unset value from a stored zero.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/GraphicsBuffer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

void MaterialPropertyBlock::SetFloat(std::string_view p, float v) { properties.SetFloat(Shader::PropertyToID(p), v); }
// Colours go into the table as a four-component vector.
void MaterialPropertyBlock::SetColor(std::string_view p, const Color& v) {
    properties.SetColor(Shader::PropertyToID(p), v.ToVector4());
}
void MaterialPropertyBlock::SetVector(std::string_view p, glm::vec4 v) {
    properties.SetVector(Shader::PropertyToID(p), v);
}
void MaterialPropertyBlock::SetMatrix(std::string_view p, const glm::mat4& v) {
    properties.SetMatrix(Shader::PropertyToID(p), v);
}
// The pointer is taken by value and moved on, so a caller that passes a temporary hands over its
// reference without another count.
void MaterialPropertyBlock::SetTexture(std::string_view p, std::shared_ptr<Texture> t) {
    properties.SetTexture(Shader::PropertyToID(p), std::move(t));
}
void MaterialPropertyBlock::SetInt(std::string_view p, int v) { properties.SetInt(Shader::PropertyToID(p), v); }
void MaterialPropertyBlock::SetBuffer(std::string_view p, std::shared_ptr<GraphicsBuffer> b) {
    properties.SetBuffer(Shader::PropertyToID(p), std::move(b));
}
// Reads the first component and drops its fraction, so a stored 2.9 comes back as 2.
int MaterialPropertyBlock::GetInt(std::string_view p) const {
    const auto* v = properties.Find(Shader::PropertyToID(p));
    return v ? static_cast<int>(v->vector.x) : 0;
}
float MaterialPropertyBlock::GetFloat(std::string_view p) const {
    const auto* v = properties.Find(Shader::PropertyToID(p));
    return v ? v->vector.x : 0.0f;
}
glm::vec4 MaterialPropertyBlock::GetVector(std::string_view p) const {
    const auto* v = properties.Find(Shader::PropertyToID(p));
    return v ? v->vector : glm::vec4(0.0f);
}
bool MaterialPropertyBlock::HasProperty(std::string_view p) const {
    return properties.Has(Shader::PropertyToID(p));
}

} // namespace engine
