#pragma once
// How component fields read their JSON values and how copies remap their references.
// Overloads of LoadField exist for each kind of field value; a new kind adds an overload. The
// overloads for plain values live in FieldCodec.cpp and the templates work through the few JSON
// reads declared here, so the many sources that register fields never parse the JSON library.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/EnumNames.h"
#include "engine/core/FieldLoadContext.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Quat.h"
#include "engine/math/Vector.h"

namespace engine {

class SceneObject;

bool LoadField(bool& out, const nlohmann::json& v, FieldLoadContext& ctx);
bool LoadField(float& out, const nlohmann::json& v, FieldLoadContext& ctx);
bool LoadField(double& out, const nlohmann::json& v, FieldLoadContext& ctx);
bool LoadField(std::string& out, const nlohmann::json& v, FieldLoadContext& ctx);
bool LoadField(Vector2& out, const nlohmann::json& v, FieldLoadContext& ctx);
bool LoadField(Vector3& out, const nlohmann::json& v, FieldLoadContext& ctx);
bool LoadField(Vector4& out, const nlohmann::json& v, FieldLoadContext& ctx);
// Rotations are written as Euler angles in degrees.
bool LoadField(Quaternion& out, const nlohmann::json& v, FieldLoadContext& ctx);
// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
bool LoadField(Color& out, const nlohmann::json& v, FieldLoadContext& ctx);
// Content form: "#RRGGBB[AA]" or [r, g, b, a] with bytes 0..255.
bool LoadField(Color32& out, const nlohmann::json& v, FieldLoadContext& ctx);

// A JSON number as a float when it is one within the float range (beyond it, it would be infinity).
bool ToFloat(const nlohmann::json& v, float& out);
// A JSON whole number from minimum to maximum.
bool ToWholeNumber(const nlohmann::json& v, std::int64_t minimum, std::int64_t maximum, std::int64_t& out);

// The range of T that a 64-bit signed whole number can hold.
template <class T>
constexpr std::int64_t WholeMin() {
    return std::is_signed_v<T> ? static_cast<std::int64_t>(std::numeric_limits<T>::min()) : 0;
}
template <class T>
constexpr std::int64_t WholeMax() {
    return static_cast<std::uint64_t>(std::numeric_limits<T>::max()) > static_cast<std::uint64_t>(INT64_MAX)
               ? INT64_MAX
               : static_cast<std::int64_t>(std::numeric_limits<T>::max());
}

// A JSON whole number within the range of T.
template <class T>
bool ToInteger(const nlohmann::json& v, T& out) {
    std::int64_t value = 0;
    if (!ToWholeNumber(v, WholeMin<T>(), WholeMax<T>(), value)) return false;
    out = static_cast<T>(value);
    return true;
}

// The JSON reads the templates below are made of.
bool IsNull(const nlohmann::json& v);
// A whole number from minimum to maximum (the range of the field it is for); fails naming the range.
bool LoadWholeNumber(std::int64_t& out, const nlohmann::json& v, FieldLoadContext& ctx, std::int64_t minimum,
                     std::int64_t maximum);
// The position of the text v among names; fails with "expected one of ..." when it is none of them.
bool LoadNameIndex(std::size_t& out, const char* const* names, std::size_t count, const nlohmann::json& v,
                   FieldLoadContext& ctx);
// The number of elements of a list, after failing with "expected a list" when v is none.
bool LoadListSize(std::size_t& out, const nlohmann::json& v, FieldLoadContext& ctx);
const nlohmann::json& ListItem(const nlohmann::json& list, std::size_t index);

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
bool LoadField(T& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    std::int64_t value = 0;
    if (!LoadWholeNumber(value, v, ctx, WholeMin<T>(), WholeMax<T>())) return false;
    out = static_cast<T>(value);
    return true;
}

template <class E>
    requires std::is_enum_v<E>
bool LoadField(E& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if constexpr (HasEnumNames<E>::value) {
        constexpr auto& values = EnumNames<E>::values;
        constexpr std::size_t count = std::size(values);
        std::array<const char*, count> names{};
        for (std::size_t i = 0; i < count; ++i) names[i] = values[i].second;
        std::size_t index = 0;
        if (!LoadNameIndex(index, names.data(), count, v, ctx)) return false;
        out = values[index].first;
        return true;
    } else {
        std::int64_t value = 0;
        if (!LoadWholeNumber(value, v, ctx, INT32_MIN, INT32_MAX)) return false;
        out = static_cast<E>(static_cast<int>(value));
        return true;
    }
}

template <class T>
bool LoadField(Ref<T>& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (IsNull(v)) { out = nullptr; return true; }
    constexpr bool wantObject = std::is_same_v<T, SceneObject>;
    Object* o = ctx.ResolveReference(v, typeid(T), wantObject);
    if (!o) return false;
    T* t = dynamic_cast<T*>(o);
    if (!t) { ctx.Fail("reference of the wrong type"); return false; }
    out = t;
    return true;
}

template <class T>
bool LoadField(std::shared_ptr<T>& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (IsNull(v)) { out = nullptr; return true; }
    auto p = ctx.ResolveAsset(v, typeid(std::remove_const_t<T>));
    if (!p) return false;
    out = std::static_pointer_cast<T>(p);
    return true;
}

template <class T>
bool LoadField(std::vector<T>& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    std::size_t size = 0;
    if (!LoadListSize(size, v, ctx)) return false;
    std::vector<T> items(size);
    bool ok = true;
    for (std::size_t i = 0; i < size; ++i) {
        ctx.PushPath("[" + std::to_string(i) + "]");
        ok = LoadField(items[i], ListItem(v, i), ctx) && ok;
        ctx.PopPath();
    }
    if (ok) out = std::move(items);
    return ok;
}

// ---- remapping references of copies ----

template <class T>
void RemapField(T&, const IdRemap&) {}

template <class T>
void RemapField(Ref<T>& ref, const IdRemap& map) {
    auto it = map.find(ref.Id().index);
    if (it != map.end() && ref.Get()) ref.SetId(it->second);
}

template <class T>
void RemapField(std::vector<Ref<T>>& refs, const IdRemap& map) {
    for (auto& r : refs) RemapField(r, map);
}

template <class T> struct HoldsReference : std::false_type {};
template <class T> struct HoldsReference<Ref<T>> : std::true_type {};
template <class T> struct HoldsReference<std::vector<Ref<T>>> : std::true_type {};

}  // namespace engine
