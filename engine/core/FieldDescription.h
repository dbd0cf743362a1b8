/*
 * Maps a C++ field type to words at compile time and a field's current value to text at run time.
 * FieldKind does the first through partial specialisations and DescribeDefault the second through
 * overloads, and both handle lists by recursing into the element type. Single values end in a
 * DescribeValue overload, while references and shared pointers report only whether they are set.
 * An empty string from DescribeDefault is a signal that the list overload acts on.
 */
#pragma once
// What a field is in content terms, for the reference of component and data asset types (`pellar
// components`): its kind ("number", "list of colour", "asset path (Texture2D)") and how its value on a
// freshly made component reads. Beside the codecs, one overload or specialisation per kind of value.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector.h"

namespace engine {

// A declaration is enough because the type is only compared with is_same_v; the branches for it
// avoid typeid, which needs a complete class.
class SceneObject;

// "engine::Texture2D" -> "Texture2D": the name content writers know a type by.
std::string ReadableTypeName(const std::type_info& type);

std::string DescribeValue(bool v);
std::string DescribeValue(float v);
std::string DescribeValue(double v);
// Other integer widths and unnamed enums are cast to this one by DescribeDefault, since a plain
// int would be ambiguous between the bool, float, double and 64-bit overloads.
std::string DescribeValue(std::int64_t v);
std::string DescribeValue(const std::string& v);
std::string DescribeValue(const Vector2& v);
std::string DescribeValue(const Vector3& v);
std::string DescribeValue(const Vector4& v);
std::string DescribeValue(const Quaternion& v);  // as the Euler angles content writes
std::string DescribeValue(const Color& v);
std::string DescribeValue(const Color32& v);

template <class T>
struct FieldKind {
    static std::string Name() {
        // The order matters: bool also counts as integral, so it has to be tested before the
        // integer branch.
        if constexpr (std::is_same_v<T, bool>) return "bool";
        else if constexpr (std::is_floating_point_v<T>) return "number";
        else if constexpr (std::is_integral_v<T>) return "integer";
        else if constexpr (std::is_same_v<T, std::string>) return "text";
        else if constexpr (std::is_same_v<T, Vector2>) return "vector [x, y]";
        else if constexpr (std::is_same_v<T, Vector3>) return "vector [x, y, z]";
        else if constexpr (std::is_same_v<T, Vector4>) return "vector [x, y, z, w]";
        else if constexpr (std::is_same_v<T, Quaternion>) return "rotation [x, y, z] (Euler degrees)";
        else if constexpr (std::is_same_v<T, Color>) return "colour \"#RRGGBB[AA]\" or [r, g, b(, a)]";
        else if constexpr (std::is_same_v<T, Color32>) return "colour \"#RRGGBB[AA]\" or [r, g, b, a] (0-255)";
        else if constexpr (std::is_enum_v<T>) {
            // Joins the names in table order, with a comma before every name but the first: names
            // A and B give "one of A, B".
            if constexpr (HasEnumNames<T>::value) {
                std::string names;
                for (const auto& value : EnumNames<T>::values) names += (names.empty() ? "" : ", ") + std::string(value.second);
                return "one of " + names;
            } else {
                return "integer";
            }
        } else {
            return "object (" + ReadableTypeName(typeid(T)) + ")";
        }
    }
};

// More specialised than the primary template, so a Ref is described by its target type and not as
// an object.
template <class T>
struct FieldKind<Ref<T>> {
    static std::string Name() {
        if constexpr (std::is_same_v<T, SceneObject>) return "reference (object)";
        else return "reference (" + ReadableTypeName(typeid(T)) + ")";
    }
};

template <class T>
struct FieldKind<std::shared_ptr<T>> {
    static std::string Name() {
        // Const is stripped so that a pointer to a const asset and one to a mutable asset read the
        // same.
        if constexpr (std::is_same_v<std::remove_const_t<T>, SceneObject>) return "template path (an object record .json)";
        else return "asset path (" + ReadableTypeName(typeid(std::remove_const_t<T>)) + ")";
    }
};

template <class T>
struct FieldKind<std::vector<T>> {
    // Nested lists unfold one level at a time: a vector of vectors of float gives "list of list of
    // number".
    static std::string Name() { return "list of " + FieldKind<T>::Name(); }
};

// The value as a content file would write it; "" for a kind whose form is not a single value.
template <class T>
std::string DescribeDefault(const T& v) {
    // Bool is caught here, ahead of the integral branch, so true reads "true" and not "1".
    if constexpr (std::is_same_v<T, bool> || std::is_floating_point_v<T> || std::is_same_v<T, std::string> ||
                  std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> ||
                  std::is_same_v<T, Quaternion> || std::is_same_v<T, Color> || std::is_same_v<T, Color32>)
        return DescribeValue(v);
    else if constexpr (std::is_integral_v<T>) return DescribeValue(static_cast<std::int64_t>(v));
    else if constexpr (std::is_enum_v<T>) {
        // A named enum goes through the string overload and so comes out in quotes; one without
        // names is written as its number.
        if constexpr (HasEnumNames<T>::value) return DescribeValue(std::string(EnumName(v)));
        else return DescribeValue(static_cast<std::int64_t>(v));
    } else {
        return "";
    }
}

template <class T>
std::string DescribeDefault(const Ref<T>& v) {
    return v.Get() ? "(set)" : "null";
}

template <class T>
std::string DescribeDefault(const std::shared_ptr<T>& v) {
    return v ? "(set)" : "null";
}

template <class T>
std::string DescribeDefault(const std::vector<T>& v) {
    // Without this check an empty list would give the same text, but returning early shows it
    // needs no element form.
    if (v.empty()) return "[]";
    std::string items;
    for (const T& item : v) {
        const std::string text = DescribeDefault(item);
        // One element without a single-value form turns the whole list into a count, such as "[3
        // items]". An empty string element does not trigger this, because its text is the two
        // quote characters.
        if (text.empty()) return "[" + std::to_string(v.size()) + " items]";
        items += (items.empty() ? "" : ", ") + text;
    }
    return "[" + items + "]";
}

}  // namespace engine
