#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/anim/Gradient.h"

namespace engine {

class FieldLoadContext;

enum class GradientKind { Color, TwoColors, Gradient, TwoGradients };

// A particle colour: one colour, a random blend between two, a gradient over the normalised time, or
// a random blend between two gradients.
struct MinMaxGradient {
    GradientKind mode = GradientKind::Color;
    Color colorMin = Color::White();
    Color colorMax = Color::White();
    Gradient gradientMin;
    Gradient gradientMax;

    MinMaxGradient() = default;
    MinMaxGradient(const Color& c) : colorMin(c), colorMax(c) {}  // NOLINT: a colour is a gradient
    static MinMaxGradient Of(Gradient g) {
        MinMaxGradient m;
        m.mode = GradientKind::Gradient;
        m.gradientMax = std::move(g);
        return m;
    }

    Color Evaluate(float time, float random01) const {
        switch (mode) {
        case GradientKind::Color: return colorMax;
        case GradientKind::TwoColors: return Color::Lerp(colorMin, colorMax, random01);
        case GradientKind::Gradient: return gradientMax.Evaluate(time);
        case GradientKind::TwoGradients:
            return Color::Lerp(gradientMin.Evaluate(time), gradientMax.Evaluate(time), random01);
        }
        return colorMax;
    }
};

// Content form: "#RRGGBB" | ["#min", "#max"] | {"gradient": GRADIENT} | {"min": GRADIENT, "max": GRADIENT}
bool LoadField(MinMaxGradient& out, const nlohmann::json& v, FieldLoadContext& ctx);

}  // namespace engine
