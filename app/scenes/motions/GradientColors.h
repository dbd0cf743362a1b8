#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/FieldLoadContext.h"
#include "engine/math/Color.h"

namespace app {

// One step of a sky colour cycle: the colour at the top of the sky and the one at the horizon.
struct GradientColors {
    engine::Color start = engine::Color::White();
    engine::Color end = engine::Color::White();
};

// {"start": colour, "end": colour}; a colour left out keeps white.
bool LoadField(GradientColors& out, const nlohmann::json& v, engine::FieldLoadContext& ctx);

}  // namespace app
