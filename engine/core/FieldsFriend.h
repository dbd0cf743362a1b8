#pragma once
// What a component header needs to let its registration reach private fields; the registration
// itself (ComponentTypeBuilder.h, with the JSON field codecs) stays in the source file.

namespace engine {
template <class T>
class ComponentTypeBuilder;
}  // namespace engine

// Inside a component class, lets its registration reach private serialised fields.
#define PELLAR_FIELDS_FRIEND(Type) friend void PellarDescribe_##Type(::engine::ComponentTypeBuilder<Type>& t)
