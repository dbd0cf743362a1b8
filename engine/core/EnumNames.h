#pragma once
// Names of an enum's values for content files, apart from the field codecs so that a header
// declaring an enum does not pull in the JSON library.
#include <type_traits>
#include <utility>

namespace engine {

// Specialise with a static `values` table:
//   template <> struct EnumNames<RotationAxis> { static constexpr std::pair<RotationAxis, const char*> values[] = {...}; };
template <class E>
struct EnumNames;

template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::values)>> : std::true_type {};

template <class E>
const char* EnumName(E value) {
    for (const auto& [v, n] : EnumNames<E>::values)
        if (v == value) return n;
    return "?";
}

}  // namespace engine
