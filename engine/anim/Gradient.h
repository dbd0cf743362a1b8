#pragma once
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"

namespace engine {

class FieldLoadContext;

struct GradientColorKey {
    Color color;
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

enum class GradientMode { Blend = 0, Fixed = 1 };

// Colour over 0..1 from colour keys and, separately, alpha keys. Blend interpolates linearly between
// the keys around the time; Fixed takes the first key at or after it (a band per key). Outside the
// keys the nearest key holds. The default gradient is opaque white throughout.
class Gradient {
public:
    Gradient();
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    Color Evaluate(float time) const;

    // Keys are kept sorted by time. Empty colour keys read white, empty alpha keys opaque.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys; }
    GradientMode Mode() const { return mode; }
    void SetMode(GradientMode m) { mode = m; }

private:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;
};

// Content form: {"mode": "Blend" | "Fixed", "colorKeys": [["#RRGGBB", t] or {"color": ..., "time": t}],
//                "alphaKeys": [[a, t] or {"alpha": a, "time": t}]}
bool LoadField(Gradient& out, const nlohmann::json& v, FieldLoadContext& ctx);

}  // namespace engine
