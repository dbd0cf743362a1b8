/*
 * Reads JSON values into plain field types and backs the field templates that see only a forward
 * declaration of the JSON type. A loader checks the JSON kind, converts the value, and on a
 * mismatch reports through the FieldLoadContext and returns false. ToFloat and ToWholeNumber hold
 * the range checks and stay silent, so their callers choose the message. Vectors, rotations and
 * colour arrays are built on those two, and a Color32 given as text goes through the Color loader.
 */
#include "engine/core/FieldCodec.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// The length must match exactly. Elements are written straight into out, so when a later one fails
// the earlier ones have already been replaced.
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

}  // namespace

bool ToFloat(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // The test is on the double, because a value such as 1e39 has no finite float to cast to.
    if (!(d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

bool ToWholeNumber(const nlohmann::json& v, std::int64_t minimum, std::int64_t maximum, std::int64_t& out) {
    // The parser stores non-negative whole numbers as unsigned. They are compared as unsigned
    // before the cast, since a value above INT64_MAX would turn negative; a negative maximum is
    // ruled out first because its own cast would become huge.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (maximum < 0 || u > static_cast<std::uint64_t>(maximum)) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    // A number written with a fraction or exponent, such as 3.0, is stored as floating point and
    // is refused here.
    if (!v.is_number_integer()) return false;
    const auto i = v.get<std::int64_t>();
    if (i < minimum || i > maximum) return false;
    out = i;
    return true;
}

bool LoadField(bool& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (!v.is_boolean()) { ctx.Fail("expected true or false"); return false; }
    out = v.get<bool>();
    return true;
}

bool LoadField(float& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (!ToFloat(v, out)) { ctx.Fail(v.is_number() ? "expected a number within the float range (±3.4e38)" : "expected a number"); return false; }
    return true;
}

bool LoadField(double& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (!v.is_number()) { ctx.Fail("expected a number"); return false; }
    out = v.get<double>();
    return true;
}

bool LoadField(std::string& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (!v.is_string()) { ctx.Fail("expected a text"); return false; }
    out = v.get<std::string>();
    return true;
}

bool LoadField(Vector2& out, const nlohmann::json& v, FieldLoadContext& ctx) { return LoadVector<2>(out, v, ctx); }
bool LoadField(Vector3& out, const nlohmann::json& v, FieldLoadContext& ctx) { return LoadVector<3>(out, v, ctx); }
bool LoadField(Vector4& out, const nlohmann::json& v, FieldLoadContext& ctx) { return LoadVector<4>(out, v, ctx); }

bool LoadField(Quaternion& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    // The angles go into a temporary, so a failed read leaves the rotation as it was.
    Vector3 e;
    if (!LoadVector<3>(e, v, ctx)) return false;
    out = Quat::Euler(e);
    return true;
}

bool LoadField(Color& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (v.is_string()) {
        auto c = Color::Parse(v.get<std::string>());
        if (!c) { ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""); return false; }
        out = *c;
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Alpha starts at 1, so [1, 0.5, 0] loads as an opaque colour.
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

bool IsNull(const nlohmann::json& v) { return v.is_null(); }

bool LoadWholeNumber(std::int64_t& out, const nlohmann::json& v, FieldLoadContext& ctx, std::int64_t minimum,
                     std::int64_t maximum) {
    // The kind is tested apart from the range to give each its own message: for a field of 0 to
    // 255, 2.5 gets "expected a whole number" and 300 gets the one naming the limits.
    if (!v.is_number_integer()) { ctx.Fail("expected a whole number"); return false; }
    if (!ToWholeNumber(v, minimum, maximum, out)) {
        ctx.Fail("expected a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum));
        return false;
    }
    return true;
}

// Matching is exact, including case, and the first equal name wins. A value that is not text falls
// through to the same message listing the names.
bool LoadNameIndex(std::size_t& out, const char* const* names, std::size_t count, const nlohmann::json& v,
                   FieldLoadContext& ctx) {
    if (v.is_string()) {
        const std::string& text = v.get_ref<const std::string&>();
        for (std::size_t i = 0; i < count; ++i)
            if (text == names[i]) { out = i; return true; }
    }
    std::string list;
    for (std::size_t i = 0; i < count; ++i) list += (list.empty() ? "" : ", ") + std::string(names[i]);
    ctx.Fail("expected one of " + list);
    return false;
}

bool LoadListSize(std::size_t& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (!v.is_array()) { ctx.Fail("expected a list"); return false; }
    out = v.size();
    return true;
}

// The index is not checked, so it must be below the size LoadListSize gave for this list. The
// reference points into the list and lasts no longer than it.
const nlohmann::json& ListItem(const nlohmann::json& list, std::size_t index) { return list[index]; }

bool LoadField(Color32& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (v.is_string()) {
        Color c;
        // The Color loader has already reported the failure, so nothing is added here.
        if (!LoadField(c, v, ctx)) return false;
        out = Color32::FromColor(c);
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Three channels leave alpha at 255: [255, 128, 0] becomes (255, 128, 0, 255). Collecting
        // into local bytes keeps out unchanged if a channel fails.
        std::uint8_t bytes[4] = {255, 255, 255, 255};
        for (std::size_t i = 0; i < v.size(); ++i) {
            std::int64_t channel = 0;
            if (!ToWholeNumber(v[i], 0, 255, channel)) {
                ctx.Fail("expected channels from 0 to 255");
                return false;
            }
            bytes[i] = static_cast<std::uint8_t>(channel);
        }
        out = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
        return true;
    }
    ctx.Fail("expected a colour \"#RRGGBB[AA]\" or [r, g, b, a] in bytes");
    return false;
}

}  // namespace engine
