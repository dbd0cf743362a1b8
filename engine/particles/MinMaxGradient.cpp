/*
 * Loads a particle colour from JSON, choosing the mode from the shape of the value: string, pair,
 * or object with gradients. Every form is loaded into a local first, so the output changes only on
 * success.
 */
#include "engine/particles/MinMaxGradient.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/FieldLoadContext.h"

namespace engine {

bool LoadField(MinMaxGradient& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (v.is_string()) {
        Color c;
        if (!LoadField(c, v, ctx)) return false;
        out = MinMaxGradient(c);
        return true;
    }
    MinMaxGradient m;
    if (v.is_array() && v.size() == 2) {
        m.mode = GradientKind::TwoColors;
        // Index 0 fills the minimum and 1 the maximum; the index goes into the path, so an error
        // in the second colour is reported under "[1]".
        for (std::size_t i = 0; i < 2; ++i) {
            ctx.PushPath("[" + std::to_string(i) + "]");
            const bool ok = LoadField(i == 0 ? m.colorMin : m.colorMax, v[i], ctx);
            ctx.PopPath();
            if (!ok) return false;
        }
        out = std::move(m);
        return true;
    }
    auto gradient = [&](const char* key, Gradient& target) {
        ctx.PushPath(std::string(".") + key);
        const bool ok = LoadField(target, v[key], ctx);
        ctx.PopPath();
        return ok;
    };
    if (v.is_object() && v.contains("gradient")) {
        m.mode = GradientKind::Gradient;
        if (!gradient("gradient", m.gradientMax)) return false;
    } else if (v.is_object() && v.contains("min") && v.contains("max")) {
        m.mode = GradientKind::TwoGradients;
        if (!gradient("min", m.gradientMin) || !gradient("max", m.gradientMax)) return false;
    } else {
        // Arrays that do not have exactly two elements end up here too, as do objects with only
        // one of "min" and "max".
        ctx.Fail("expected a colour \"#RRGGBB\", [\"#min\", \"#max\"], {\"gradient\": ...} or {\"min\": ..., \"max\": ...}");
        return false;
    }
    out = std::move(m);
    return true;
}

}  // namespace engine
