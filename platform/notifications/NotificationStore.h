#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "platform/notifications/PendingNotification.h"

namespace platform {

// The pending notifications file: the next id, the pending list and the tray, as JSON. Its writer
// writes only what its reader takes back: every time it holds is in the range of stored times.
class NotificationStore {
public:
    struct Contents {
        int nextId = 1;
        std::vector<PendingNotification> pending;
        std::vector<PendingNotification> delivered;
    };

    // Reads the file's text; problem names the first thing wrong (entries that are wrong are left
    // out, the rest is read).
    static Contents Parse(std::string_view bytes, std::string& problem);
    static std::string Encode(const Contents& contents);
    static nlohmann::json ToJson(const PendingNotification& n);
    // "YYYY-MM-DDTHH:MM:SS.mmm", the form the file stores times in.
    static std::string TimeText(const engine::DateTime& t);
};

}  // namespace platform
