#pragma once
#include <optional>
#include <string>

namespace platform {

// The networks of the ads and notifications helper that serve interstitials and banners. The app
// uses AdMob only; the helper's configuration maps each network and placement to an ad unit.
enum class AdNetwork { AdMob };

// "AdMob" (content files, records).
const char* AdNetworkName(AdNetwork network);
std::optional<AdNetwork> ParseAdNetwork(const std::string& name);

}  // namespace platform
