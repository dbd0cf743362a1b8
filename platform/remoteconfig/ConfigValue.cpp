/*
 * Reads the stored text afresh on each call as a boolean or a 64-bit integer, without reporting
 * text that does not fit.
 */
#include "platform/remoteconfig/ConfigValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string_view>

namespace platform {

bool ConfigValue::BooleanValue() const {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static constexpr std::array<std::string_view, 6> truths = {"true", "1", "yes", "y", "on", "t"};
    // The whole text must match, so "true " with a trailing space reads as false.
    return std::find(truths.begin(), truths.end(), lower) != truths.end();
}

int64_t ConfigValue::LongValue() const {
    std::string_view s = text;
    // from_chars takes a leading minus but not a plus.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // Without this, "+-5" would lose its plus and read as -5.
        if (!s.empty() && s.front() == '-') return 0;
    }
    if (s.empty()) return 0;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
    // Requiring the end to be reached makes "12abc" read as 0, not 12.
    if (ec != std::errc() || end != s.data() + s.size()) return 0;
    return value;
}

}  // namespace platform
