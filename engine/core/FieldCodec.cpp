#include "engine/core/FieldCodec.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

template <int N>
bool LoadVector(glm::vec<N, float, glm::defaultp>& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (!v.is_array() || v.size() != N) { ctx.Fail("expected an array of " + std::to_string(N) + " numbers"); return false; }
    for (int i = 0; i < N; ++i) {
        if (!v[static_cast<size_t>(i)].is_number()) { ctx.Fail("expected an array of " + std::to_string(N) + " numbers"); return false; }
        out[i] = v[static_cast<size_t>(i)].get<float>();
    }
    return true;
}

template <class T>
bool LoadNumber(T& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (!v.is_number()) { ctx.Fail("expected a number"); return false; }
    out = v.get<T>();
    return true;
}

}  // namespace

bool LoadField(bool& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (!v.is_boolean()) { ctx.Fail("expected true or false"); return false; }
    out = v.get<bool>();
    return true;
}

bool LoadField(float& out, const nlohmann::json& v, FieldLoadContext& ctx) { return LoadNumber(out, v, ctx); }
bool LoadField(double& out, const nlohmann::json& v, FieldLoadContext& ctx) { return LoadNumber(out, v, ctx); }

bool LoadField(std::string& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (!v.is_string()) { ctx.Fail("expected a text"); return false; }
    out = v.get<std::string>();
    return true;
}

bool LoadField(Vector2& out, const nlohmann::json& v, FieldLoadContext& ctx) { return LoadVector<2>(out, v, ctx); }
bool LoadField(Vector3& out, const nlohmann::json& v, FieldLoadContext& ctx) { return LoadVector<3>(out, v, ctx); }
bool LoadField(Vector4& out, const nlohmann::json& v, FieldLoadContext& ctx) { return LoadVector<4>(out, v, ctx); }

bool LoadField(Quaternion& out, const nlohmann::json& v, FieldLoadContext& ctx) {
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
        float ch[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) { ctx.Fail("expected a colour array of numbers"); return false; }
            ch[i] = v[i].get<float>();
        }
        out = Color(ch[0], ch[1], ch[2], ch[3]);
        return true;
    }
    ctx.Fail("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
    return false;
}

bool IsNull(const nlohmann::json& v) { return v.is_null(); }

bool LoadWholeNumber(std::int64_t& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (!v.is_number_integer()) { ctx.Fail("expected a whole number"); return false; }
    out = v.get<std::int64_t>();
    return true;
}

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

const nlohmann::json& ListItem(const nlohmann::json& list, std::size_t index) { return list[index]; }

bool LoadField(Color32& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (v.is_string()) {
        Color c;
        if (!LoadField(c, v, ctx)) return false;
        out = Color32::FromColor(c);
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        std::uint8_t bytes[4] = {255, 255, 255, 255};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number_integer() || v[i].get<int>() < 0 || v[i].get<int>() > 255) {
                ctx.Fail("expected channels from 0 to 255");
                return false;
            }
            bytes[i] = static_cast<std::uint8_t>(v[i].get<int>());
        }
        out = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
        return true;
    }
    ctx.Fail("expected a colour \"#RRGGBB[AA]\" or [r, g, b, a] in bytes");
    return false;
}

}  // namespace engine
