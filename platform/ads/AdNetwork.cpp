/*
 * Converts ad networks to and from their text names; the match is exact, and an unknown name
 * parses to nullopt.
 */
#include "platform/ads/AdNetwork.h"

namespace platform {

const char* AdNetworkName(AdNetwork network) {
    switch (network) {
        case AdNetwork::AdMob: return "AdMob";
    }
    return "?";
}

std::optional<AdNetwork> ParseAdNetwork(const std::string& name) {
    if (name == "AdMob") return AdNetwork::AdMob;
    return std::nullopt;
}

}  // namespace platform
