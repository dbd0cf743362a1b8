/*
 * Keeps component types under two keys: byName owns each entry and byType points at the same
 * object. Lookups return null for an unknown key.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/Component.h"

namespace engine {

const FieldInfo* ComponentType::FindField(const std::string& fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
    // Built on first use, so static registrations in other source files can reach it in whatever
    // order they run.
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Add(ComponentType type) {
    // Heap storage keeps the address fixed, so RegisterComponentType can go on filling the
    // returned entry.
    auto owned = std::make_unique<ComponentType>(std::move(type));
    ComponentType* p = owned.get();
    byType[p->type] = p;
    byName[p->name] = std::move(owned);
    return *p;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) const {
    return Find(std::type_index(typeid(component)));
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, t] : byName) out.push_back(name);
    return out;
}

}  // namespace engine
