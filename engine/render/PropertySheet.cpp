/*
 * Stores shader property values in a flat vector that is searched from the front by id. The
 * setters go through Slot, which finds or appends the one entry for an id and stamps its type, and
 * then fill the member that type uses, so an id has at most one entry.
 */
#include "engine/render/PropertySheet.h"

#include <algorithm>

#include "engine/render/GraphicsBuffer.h"
#include "engine/render/Texture.h"

namespace engine {

// The reference points into values, so it holds only until the next append or removal; the setters
// write through it at once.
PropertySheet::Value& PropertySheet::Slot(int id, Type type) {
    for (Value& v : values) {
        if (v.id == id) {
            v.type = type;
            return v;
        }
    }
    Value& v = values.emplace_back();
    v.id = id;
    v.type = type;
    return v;
}

void PropertySheet::SetFloat(int id, float value) { Slot(id, Type::Float).vector = glm::vec4(value, 0, 0, 0); }
void PropertySheet::SetColor(int id, glm::vec4 value) { Slot(id, Type::Color).vector = value; }
void PropertySheet::SetVector(int id, glm::vec4 value) { Slot(id, Type::Vector).vector = value; }
void PropertySheet::SetMatrix(int id, const glm::mat4& value) { Slot(id, Type::Matrix).matrix = value; }
void PropertySheet::SetTexture(int id, std::shared_ptr<Texture> value) {
    Slot(id, Type::Texture).texture = std::move(value);
}

void PropertySheet::SetInt(int id, int value) {
    Slot(id, Type::Int).vector = glm::vec4(static_cast<float>(value), 0, 0, 0);
}
void PropertySheet::SetBuffer(int id, std::shared_ptr<GraphicsBuffer> value) {
    Slot(id, Type::Buffer).buffer = std::move(value);
}

const PropertySheet::Value* PropertySheet::Find(int id) const {
    for (const Value& v : values) {
        if (v.id == id) return &v;
    }
    return nullptr;
}

void PropertySheet::Remove(int id) {
    std::erase_if(values, [id](const Value& v) { return v.id == id; });
}

} // namespace engine
