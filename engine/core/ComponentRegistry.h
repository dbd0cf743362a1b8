#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldLimit.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class FieldLoadContext;

// Maps the ids of an original hierarchy to those of its copy (Instantiate).
using IdRemap = std::unordered_map<uint32_t, ObjectId>;  // keyed by original slot index

// One loadable field of a component type.
struct FieldInfo {
    std::string name;
    // Reads the JSON value into the component; on failure says what was expected through the context.
    std::function<bool(Component&, const nlohmann::json&, FieldLoadContext&)> load;
    // Points references into a copied hierarchy at the copy; empty for fields that hold no reference.
    std::function<void(Component&, const IdRemap&)> remap;
    // For the content reference: what the content writes ("number", "asset path (Material)") and the
    // field's value on a component as made ("" when it has no one-value form).
    std::string kind;
    std::function<std::string(const Component&)> describe;
};

using MessageOperation = std::function<void(Component&, const std::string&)>;

// What the engine knows of a component type: its name, how to create, copy and load it, and which
// operations a text message can reach.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> copy;  // empty: the type cannot be copied
    std::vector<FieldInfo> fields;
    // The limits of its numbers, by the path of the number under "fields" ("main.maxParticles",
    // "emission.bursts[].count"), for the content reference; each is applied where it is read.
    std::vector<std::pair<std::string, FieldLimit>> limits;
    std::map<std::string, MessageOperation> operations;

    const FieldInfo* FindField(const std::string& fieldName) const;
};

// Registry of every component type, filled by static registrations (PELLAR_COMPONENT below)
// before main runs; read-only afterwards.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    ComponentType& Add(ComponentType type);
    const ComponentType* Find(const std::string& name) const;
    const ComponentType* Find(std::type_index type) const;
    const ComponentType* TypeOf(const Component& component) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, std::unique_ptr<ComponentType>> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};

}  // namespace engine
