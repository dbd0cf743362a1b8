#pragma once
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldDescription.h"
#include "engine/core/FieldsFriend.h"
#include "engine/core/Log.h"

namespace engine {

// Declares what content and messages can reach on a component type:
//   PELLAR_COMPONENT(ProjectionPlane) {
//       t.Field("Size", &ProjectionPlane::Size);
//       t.Operation("RunMode", &AndroidWallpaperManager::RunMode);
//   }
template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& described) : type(described) {}

    template <class M>
    ComponentTypeBuilder& Field(const char* name, M T::*member) {
        FieldInfo f;
        f.name = name;
        f.load = [member](Component& c, const nlohmann::json& v, FieldLoadContext& ctx) {
            return LoadField(static_cast<T&>(c).*member, v, ctx);
        };
        if constexpr (HoldsReference<M>::value)
            f.remap = [member](Component& c, const IdRemap& map) { RemapField(static_cast<T&>(c).*member, map); };
        f.kind = FieldKind<M>::Name();
        f.describe = [member](const Component& c) { return DescribeDefault(static_cast<const T&>(c).*member); };
        type.fields.push_back(std::move(f));
        return *this;
    }

    // A number field with its limit: a value past it is logged and bounded (FieldLimit).
    template <class M>
    ComponentTypeBuilder& Field(const char* name, M T::*member, const FieldLimit& limit) {
        Field(name, member);
        type.fields.back().load = [member, limit](Component& c, const nlohmann::json& v, FieldLoadContext& ctx) {
            M& value = static_cast<T&>(c).*member;
            if (!LoadField(value, v, ctx)) return false;
            ApplyLimit(value, limit, ctx);  // bounded and reported: the field still loads
            return true;
        };
        type.limits.emplace_back(name, limit);
        return *this;
    }
    // The limit of a number inside a field's record, applied by that record's reader with the same
    // FieldLimit; declared here so the content reference shows it.
    ComponentTypeBuilder& Limit(const char* path, const FieldLimit& limit) {
        type.limits.emplace_back(path, limit);
        return *this;
    }

    ComponentTypeBuilder& Operation(const char* name, void (T::*op)(const std::string&)) {
        type.operations[name] = [op](Component& c, const std::string& text) { (static_cast<T&>(c).*op)(text); };
        return *this;
    }
    ComponentTypeBuilder& Operation(const char* name, void (T::*op)()) {
        type.operations[name] = [op](Component& c, const std::string&) { (static_cast<T&>(c).*op)(); };
        return *this;
    }

private:
    ComponentType& type;
};

template <class T>
bool RegisterComponentType(const char* name, void (*describe)(ComponentTypeBuilder<T>&)) {
    ComponentType t;
    t.name = name;
    t.type = typeid(T);
    t.create = [] {
        auto c = std::unique_ptr<Component>(new T());
        SetHooksFor<T>(*c);
        return c;
    };
    // A type that cannot be copied (it owns a unique resource) has no copy: Instantiate leaves it
    // out and says so, where a default-constructed stand-in would lose its settings without a word.
    if constexpr (std::is_copy_constructible_v<T>) {
        t.copy = [](const Component& c) -> std::unique_ptr<Component> {
            return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
        };
    }
    ComponentType& added = ComponentRegistry::Instance().Add(std::move(t));
    ComponentTypeBuilder<T> builder(added);
    if (describe) describe(builder);
    return true;
}

}  // namespace engine

// At namespace scope in the component's source file, followed by the body that describes it.
#define PELLAR_COMPONENT(Type)                                                                         \
    void PellarDescribe_##Type(::engine::ComponentTypeBuilder<Type>& t);                               \
    [[maybe_unused]] static const bool pellarRegistered_##Type =                                       \
        ::engine::RegisterComponentType<Type>(#Type, &PellarDescribe_##Type);                          \
    void PellarDescribe_##Type([[maybe_unused]] ::engine::ComponentTypeBuilder<Type>& t)
