#include "engine/math/Color32.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/FieldLoadContext.h"

namespace engine {

// Reads a byte colour from JSON, either as text by way of Color's own loader or as an array of
// three or four integers. Bytes gather in a local array, so a bad channel leaves out unchanged.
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
            // The type test must come first: get<int> throws on a string and would cut 1.5 to 1.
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
