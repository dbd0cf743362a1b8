#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class GraphicsBuffer;
class Texture;

// Named shader property values, keyed by Shader::PropertyToID: what a material and a property block hold.
// Setting a value that exists already does not allocate.
class PropertySheet {
public:
    enum class Type { Float, Color, Vector, Texture, Matrix, Int, Buffer };
    struct Value {
        int id = -1;
        Type type = Type::Float;
        glm::vec4 vector{0.0f};  // a float or an integer is in x (integers are exact to 2^24)
        glm::mat4 matrix{1.0f};
        std::shared_ptr<Texture> texture;
        std::shared_ptr<GraphicsBuffer> buffer;
    };

    void SetFloat(int id, float value);
    void SetColor(int id, glm::vec4 value);
    void SetVector(int id, glm::vec4 value);
    void SetMatrix(int id, const glm::mat4& value);
    void SetTexture(int id, std::shared_ptr<Texture> value);
    void SetInt(int id, int value);
    void SetBuffer(int id, std::shared_ptr<GraphicsBuffer> value);

    const Value* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    void Remove(int id);
    void Clear() { values.clear(); }
    bool Empty() const { return values.empty(); }
    const std::vector<Value>& Values() const { return values; }

private:
    Value& Slot(int id, Type type);
    std::vector<Value> values;
};

} // namespace engine
