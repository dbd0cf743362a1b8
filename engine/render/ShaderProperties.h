#pragma once
#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/render/PropertySheet.h"

namespace engine {

class GraphicsBuffer;
class Texture;

// Shader property values set and read by name: what a material and a property block have in common.
// Unset properties read as 0, transparent black, zero and nullptr.
class ShaderProperties {
public:
    void SetFloat(std::string_view property, float value);
    void SetColor(std::string_view property, const Color& value);
    void SetVector(std::string_view property, glm::vec4 value);
    void SetMatrix(std::string_view property, const glm::mat4& value);
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    void SetInt(std::string_view property, int value);
    // A structured buffer for the shader's storage block of this name.
    void SetBuffer(std::string_view property, std::shared_ptr<GraphicsBuffer> buffer);
    float GetFloat(std::string_view property) const;
    Color GetColor(std::string_view property) const;
    glm::vec4 GetVector(std::string_view property) const;
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    int GetInt(std::string_view property) const;
    std::shared_ptr<GraphicsBuffer> GetBuffer(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    const PropertySheet& Properties() const { return properties; }
    PropertySheet& Properties() { return properties; }

protected:
    ShaderProperties() = default;
    ~ShaderProperties() = default;  // a base of value types only, never deleted through

    PropertySheet properties;
};

} // namespace engine
