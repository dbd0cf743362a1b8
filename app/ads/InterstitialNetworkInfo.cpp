/*
 * Reads one network entry of a placement from JSON; the first problem found is reported through
 * the context and ends the load with false.
 */
#include "app/ads/InterstitialNetworkInfo.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldLoadContext.h"

namespace app {

bool LoadField(InterstitialNetworkInfo& out, const nlohmann::json& value, engine::FieldLoadContext& ctx) {
    if (!value.is_object() || !value.contains("network") || !value["network"].is_string()) {
        ctx.Fail("expected {\"network\": \"AdMob\"}");
        return false;
    }
    auto network = platform::ParseAdNetwork(value["network"].get<std::string>());
    if (!network) {
        ctx.Fail("unknown network \"" + value["network"].get<std::string>() + "\" (expected \"AdMob\")");
        return false;
    }
    out.network = *network;
    // The count is optional, and without it out keeps the one it had. Both 2.0 and "2" are turned
    // down, since neither is a JSON integer.
    if (auto count = value.find("showCount"); count != value.end()) {
        if (!count->is_number_integer()) {
            ctx.Fail("showCount: expected a whole number");
            return false;
        }
        out.showCount = count->get<int32_t>();
    }
    return true;
}

}  // namespace app
