// Any bytes as the services settings file: every setting read is of its type and in its range.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzCheck.h"
#include "platform/ServiceSettingsDocument.h"

// Both readers run on the same document, each with a fallback that itself passes the check, so
// only a value taken from the input can break one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::ServiceSettingsDocument;
    const std::optional<nlohmann::json> parsed = ServiceSettingsDocument::Parse(std::string(fuzz::Text(data, size)), "fuzz");
    // Input that does not parse becomes an empty object, so the getters also run with every
    // section absent.
    const nlohmann::json doc = parsed ? *parsed : nlohmann::json::object();
    for (const char* section : {"remote", "review", "social", "messaging", "notifications", "android"}) {
        // Each key is tried in every section, whether or not it belongs there.
        for (const char* key : {"max_requests", "pendingListFrames", "latencySeconds", "token", "echo"}) {
            // Fallback 1.0, then the bounds 0 and 3600, both of which the check accepts.
            const double n = ServiceSettingsDocument::Number(doc, section, key, 1.0, 0.0, 3600.0);
            fuzz::Require(n >= 0.0 && n <= 3600.0, "a number is in its range");
            const double d = ServiceSettingsDocument::Get<double>(doc, section, key, 2.0);
            fuzz::Require(std::isfinite(d), "a number is finite");
            (void)ServiceSettingsDocument::Get<int>(doc, section, key, 3);
            (void)ServiceSettingsDocument::Get<bool>(doc, section, key, false);
            (void)ServiceSettingsDocument::Get<std::string>(doc, section, key, "x");
        }
    }
    return 0;
}
