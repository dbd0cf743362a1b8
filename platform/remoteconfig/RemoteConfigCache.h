#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "platform/remoteconfig/RemoteConfigClient.h"

namespace platform {

// The remote configuration client's cache file in the data folder: fetched and activated values,
// the fetch time, the throttle end and the last fetch's outcome, as JSON. Every time it holds is one
// its reader takes back.
class RemoteConfigCache {
public:
    struct Contents {
        std::map<std::string, std::string> fetched;
        std::map<std::string, std::string> activated;
        bool hasFetched = false;
        bool fetchedNotActivated = false;
        std::optional<engine::DateTime> throttledUntil;
        ConfigInfo info;
    };

    // The file's text into out, or what is wrong with it ("" when nothing is); out is left as it
    // was on a fault.
    static std::string Parse(std::string_view bytes, Contents& out);
    static std::string Encode(const Contents& contents);
};

}  // namespace platform
