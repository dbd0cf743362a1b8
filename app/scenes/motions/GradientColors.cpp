/*
 * Reads two optional colours from a JSON object, and a failure in the first does not keep the
 * second from being read.
 */
#include "app/scenes/motions/GradientColors.h"

#include "engine/core/FieldCodec.h"

namespace app {

bool LoadField(GradientColors& out, const nlohmann::json& v, engine::FieldLoadContext& ctx) {
    if (!v.is_object()) {
        ctx.Fail("expected {\"start\": colour, \"end\": colour}");
        return false;
    }
    bool ok = true;
    for (const char* key : {"start", "end"}) {
        auto it = v.find(key);
        if (it == v.end()) continue;
        ctx.PushPath(std::string(".") + key);
        // The load stands left of && so that it still runs when ok is already false.
        ok = engine::LoadField(key[0] == 's' ? out.start : out.end, *it, ctx) && ok;
        ctx.PopPath();
    }
    return ok;
}

}  // namespace app
