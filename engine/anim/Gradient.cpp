/*
 * Turns a time into a colour by searching two independent key lists, one for rgb and one for
 * alpha, and reads such gradients from JSON. Evaluate relies on both lists being in time order,
 * which SetKeys establishes for the constructors and so for LoadField too. Loading runs from
 * LoadField through ReadKeyList to a reader for the single key, and the first fault ends it with
 * false.
 */
#include "engine/anim/Gradient.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/FieldLoadContext.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

template <class Key>
void SortKeys(std::vector<Key>& keys) {
    // Stable, so keys with equal times keep their given order. In Blend mode such a pair makes a
    // hard step: the first is read at exactly that time, and just after it blending starts from
    // the last.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

Gradient::Gradient() : Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}}) {}

Gradient::Gradient(std::vector<GradientColorKey> c, std::vector<GradientAlphaKey> a, GradientMode m) : mode(m) {
    SetKeys(std::move(c), std::move(a));
}

void Gradient::SetKeys(std::vector<GradientColorKey> c, std::vector<GradientAlphaKey> a) {
    colorKeys = std::move(c);
    alphaKeys = std::move(a);
    SortKeys(colorKeys);
    SortKeys(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    // Shared by both lists: read takes the value out of a key, mix blends two values. The return
    // statements must deduce one type, so fallback has to match what read returns, hence 1.0f for
    // alpha.
    auto pick = [&](auto& keys, auto read, auto mix, auto fallback) {
        if (keys.empty()) return fallback;
        auto next = std::find_if(keys.begin(), keys.end(), [time](const auto& k) { return k.time >= time; });
        if (next == keys.end()) return read(keys.back());
        // Past this line a.time < time < next->time holds, so next - 1 exists and the divisor is
        // above zero. With alpha 1 at time 0 and alpha 0 at time 1, time 0.25 gives the fraction
        // 0.25 and alpha 0.75.
        if (mode == GradientMode::Fixed || next == keys.begin() || next->time == time) return read(*next);
        const auto& a = *(next - 1);
        return mix(read(a), read(*next), (time - a.time) / (next->time - a.time));
    };
    Color rgb = pick(
        colorKeys, [](const GradientColorKey& k) { return k.color; },
        [](const Color& a, const Color& b, float f) { return Color::Lerp(a, b, f); }, Color::White());
    float alpha = pick(
        alphaKeys, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float f) { return Mathf::Lerp(a, b, f); }, 1.0f);
    // Alpha comes from the alpha keys alone; an alpha inside a colour key has no effect.
    return Color(rgb.r, rgb.g, rgb.b, alpha);
}

namespace {

bool ReadColorKey(const nlohmann::json& v, GradientColorKey& key, FieldLoadContext& ctx) {
    const nlohmann::json* color = nullptr;
    const nlohmann::json* time = nullptr;
    if (v.is_array() && v.size() == 2) {
        color = &v[0];
        time = &v[1];
    } else if (v.is_object() && v.contains("color") && v.contains("time")) {
        color = &v["color"];
        time = &v["time"];
    }
    // Both pointers are set together, so testing color first also keeps a null time from being
    // dereferenced.
    if (!color || !time->is_number()) {
        ctx.Fail("expected a colour key [\"#RRGGBB\", time] or {\"color\": ..., \"time\": t}");
        return false;
    }
    key.time = time->get<float>();
    return LoadField(key.color, *color, ctx);
}

bool ReadAlphaKey(const nlohmann::json& v, GradientAlphaKey& key, FieldLoadContext& ctx) {
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        key = {v[0].get<float>(), v[1].get<float>()};
        return true;
    }
    if (v.is_object() && v.contains("alpha") && v["alpha"].is_number() && v.contains("time") && v["time"].is_number()) {
        key = {v["alpha"].get<float>(), v["time"].get<float>()};
        return true;
    }
    ctx.Fail("expected an alpha key [alpha, time] or {\"alpha\": a, \"time\": t}");
    return false;
}

template <class Key, class Read>
bool ReadKeyList(const nlohmann::json& v, const char* name, std::vector<Key>& out, Read read, FieldLoadContext& ctx) {
    // An absent list is no fault: out stays empty and Evaluate uses its fallback.
    if (!v.contains(name)) return true;
    ctx.PushPath(std::string(".") + name);
    bool ok = v[name].is_array();
    if (!ok) ctx.Fail("expected a list of keys");
    for (size_t i = 0; ok && i < v[name].size(); ++i) {
        Key k;
        ctx.PushPath("[" + std::to_string(i) + "]");
        ok = read(v[name][i], k, ctx);
        ctx.PopPath();
        out.push_back(k);
    }
    ctx.PopPath();
    return ok;
}

}  // namespace

bool LoadField(Gradient& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (!v.is_object()) {
        ctx.Fail("expected a gradient {\"mode\": ..., \"colorKeys\": [...], \"alphaKeys\": [...]}");
        return false;
    }
    GradientMode mode = GradientMode::Blend;
    if (v.contains("mode")) {
        const auto& m = v["mode"];
        // A mode that is not a string compares unequal to both names and ends in the error branch.
        if (m == "Blend") mode = GradientMode::Blend;
        else if (m == "Fixed") mode = GradientMode::Fixed;
        else {
            ctx.PushPath(".mode");
            ctx.Fail("expected \"Blend\" or \"Fixed\"");
            ctx.PopPath();
            return false;
        }
    }
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    if (!ReadKeyList(v, "colorKeys", colors, ReadColorKey, ctx) || !ReadKeyList(v, "alphaKeys", alphas, ReadAlphaKey, ctx))
        return false;
    // Assigned only once both lists have been read, so a failed load leaves out as it was.
    out = Gradient(std::move(colors), std::move(alphas), mode);
    return true;
}

}  // namespace engine
