#pragma once
// How component fields read their JSON values and how copies remap their references.
// Overloads of LoadField exist for each kind of field value; a new kind adds an overload.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldLoadContext.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vector.h"

namespace engine {

class SceneObject;

// Names of an enum's values for content files: specialise with a static `values` table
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

// A JSON number as a float when it is one within the float range (beyond it, it would be infinity).
inline bool ToFloat(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    if (!(d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

// A JSON whole number within the range of T.
template <class T>
bool ToInteger(const nlohmann::json& v, T& out) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(u);
        return true;
    }
    if (!v.is_number_integer()) return false;
    const auto i = v.get<int64_t>();
    if constexpr (std::is_signed_v<T>) {
        if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) || i > static_cast<int64_t>(std::numeric_limits<T>::max()))
            return false;
    } else {
        if (i < 0 || static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
    }
    out = static_cast<T>(i);
    return true;
}

inline bool LoadField(bool& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (!v.is_boolean()) { ctx.Fail("expected true or false"); return false; }
    out = v.get<bool>();
    return true;
}

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
bool LoadField(T& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (!v.is_number_integer()) { ctx.Fail("expected a whole number"); return false; }
    if (!ToInteger(v, out)) {
        ctx.Fail("expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                 std::to_string(std::numeric_limits<T>::max()));
        return false;
    }
    return true;
}

template <class T>
    requires std::is_floating_point_v<T>
bool LoadField(T& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    float f = 0;
    if (!ToFloat(v, f)) { ctx.Fail(v.is_number() ? "expected a number within the float range (±3.4e38)" : "expected a number"); return false; }
    out = static_cast<T>(f);
    return true;
}

inline bool LoadField(std::string& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (!v.is_string()) { ctx.Fail("expected a text"); return false; }
    out = v.get<std::string>();
    return true;
}

template <int N>
bool LoadVector(glm::vec<N, float, glm::defaultp>& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (!v.is_array() || v.size() != N) { ctx.Fail("expected an array of " + std::to_string(N) + " numbers"); return false; }
    for (int i = 0; i < N; ++i) {
        if (!ToFloat(v[static_cast<size_t>(i)], out[i])) {
            ctx.Fail("expected an array of " + std::to_string(N) + " numbers within the float range (±3.4e38)");
            return false;
        }
    }
    return true;
}
inline bool LoadField(Vector2& out, const nlohmann::json& v, FieldLoadContext& ctx) { return LoadVector<2>(out, v, ctx); }
inline bool LoadField(Vector3& out, const nlohmann::json& v, FieldLoadContext& ctx) { return LoadVector<3>(out, v, ctx); }
inline bool LoadField(Vector4& out, const nlohmann::json& v, FieldLoadContext& ctx) { return LoadVector<4>(out, v, ctx); }

// Rotations are written as Euler angles in degrees.
inline bool LoadField(Quaternion& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    Vector3 e;
    if (!LoadVector<3>(e, v, ctx)) return false;
    out = Quat::Euler(e);
    return true;
}

// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
inline bool LoadField(Color& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (v.is_string()) {
        auto c = Color::Parse(v.get<std::string>());
        if (!c) { ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""); return false; }
        out = *c;
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float ch[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!ToFloat(v[i], ch[i])) { ctx.Fail("expected a colour array of numbers"); return false; }
        }
        out = Color(ch[0], ch[1], ch[2], ch[3]);
        return true;
    }
    ctx.Fail("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
    return false;
}

template <class E>
    requires std::is_enum_v<E>
bool LoadField(E& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if constexpr (HasEnumNames<E>::value) {
        if (v.is_string()) {
            for (const auto& [value, name] : EnumNames<E>::values)
                if (v.get<std::string>() == name) { out = value; return true; }
        }
        std::string names;
        for (const auto& [value, name] : EnumNames<E>::values) names += (names.empty() ? "" : ", ") + std::string(name);
        ctx.Fail("expected one of " + names);
        return false;
    } else {
        int raw = 0;
        if (!ToInteger(v, raw)) { ctx.Fail("expected a whole number"); return false; }
        out = static_cast<E>(raw);
        return true;
    }
}

template <class T>
bool LoadField(Ref<T>& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (v.is_null()) { out = nullptr; return true; }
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
    if (v.is_null()) { out = nullptr; return true; }
    auto p = ctx.ResolveAsset(v, typeid(std::remove_const_t<T>));
    if (!p) return false;
    out = std::static_pointer_cast<T>(p);
    return true;
}

template <class T>
bool LoadField(std::vector<T>& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (!v.is_array()) { ctx.Fail("expected a list"); return false; }
    std::vector<T> items(v.size());
    bool ok = true;
    for (size_t i = 0; i < v.size(); ++i) {
        ctx.PushPath("[" + std::to_string(i) + "]");
        ok = LoadField(items[i], v[i], ctx) && ok;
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
