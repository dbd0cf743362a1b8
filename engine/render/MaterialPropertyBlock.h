#pragma once
#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/render/PropertySheet.h"

namespace engine {

class GraphicsBuffer;
class Texture;

// Per-renderer property values that override the material's without copying it: many renderers keep
// sharing one material while each shows its own colour.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view property, float value);
    void SetColor(std::string_view property, const Color& value);
    void SetVector(std::string_view property, glm::vec4 value);
    void SetMatrix(std::string_view property, const glm::mat4& value);
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    void SetInt(std::string_view property, int value);
    void SetBuffer(std::string_view property, std::shared_ptr<GraphicsBuffer> buffer);
    int GetInt(std::string_view property) const;
    float GetFloat(std::string_view property) const;
    glm::vec4 GetVector(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    void Clear() { properties.Clear(); }
    bool IsEmpty() const { return properties.Empty(); }
    const PropertySheet& Properties() const { return properties; }

private:
    PropertySheet properties;
};

} // namespace engine
