/*
 * Writes millisecond durations as text such as "1.02:03:04.005" (days, hours, minutes, seconds,
 * milliseconds) and reads such text back. Both directions work on the magnitude and treat a
 * leading minus apart. Parse also takes plain seconds, and gives nullopt for text that fits
 * neither form.
 */
#include "platform/DurationText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace platform {

std::string DurationText::Format(std::chrono::milliseconds duration) {
    int64_t ms = duration.count();
    std::string sign;
    if (ms < 0) {
        sign = "-";
        ms = -ms;
    }
    int64_t days = ms / 86400000;
    // Each division drops the smaller units and each remainder drops the larger ones: 90061001 ms
    // gives 1 day, 1 hour, 1 minute, 1 second and 1 ms, written "1.01:01:01.001".
    int64_t hours = ms / 3600000 % 24;
    int64_t minutes = ms / 60000 % 60;
    int64_t seconds = ms / 1000 % 60;
    int64_t millis = ms % 1000;
    std::string out = sign;
    if (days > 0) out += fmt::format("{}.", days);
    out += fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    if (millis > 0) out += fmt::format(".{:03}", millis);
    return out;
}

namespace {
// Digits only, at least one, into a non-negative value.
bool ReadNumber(std::string_view s, int64_t& out) {
    // Twelve digits always fit an int64_t, so from_chars cannot overflow here.
    if (s.empty() || s.size() > 12) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::optional<std::chrono::milliseconds> DurationText::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;

    int64_t total = 0;
    if (text.find(':') == std::string_view::npos) {
        // Plain seconds, with an optional fraction.
        size_t dot = text.find('.');
        int64_t whole = 0, fraction = 0;
        if (!ReadNumber(text.substr(0, dot), whole)) return std::nullopt;
        if (dot != std::string_view::npos) {
            std::string_view f = text.substr(dot + 1);
            if (f.empty() || f.size() > 3 || !ReadNumber(f, fraction)) return std::nullopt;
            // Fraction digits count from the left, so short ones are scaled up to milliseconds:
            // "1.5" reads 5, then 50, then 500, for a total of 1500.
            for (size_t i = f.size(); i < 3; ++i) fraction *= 10;
        }
        total = whole * 1000 + fraction;
    } else {
        int64_t days = 0, hours = 0, minutes = 0, seconds = 0, millis = 0;
        size_t firstColon = text.find(':');
        // Only a dot before the first colon separates days; a later one starts the fraction of the
        // seconds.
        size_t dayDot = text.substr(0, firstColon).find('.');
        if (dayDot != std::string_view::npos) {
            if (!ReadNumber(text.substr(0, dayDot), days)) return std::nullopt;
            text.remove_prefix(dayDot + 1);
        }
        size_t c1 = text.find(':');
        size_t c2 = text.find(':', c1 + 1);
        // Two colons are required. A third would end up in the seconds part, where ReadNumber
        // refuses it.
        if (c2 == std::string_view::npos) return std::nullopt;
        std::string_view h = text.substr(0, c1), m = text.substr(c1 + 1, c2 - c1 - 1), s = text.substr(c2 + 1);
        size_t secDot = s.find('.');
        std::string_view f;
        if (secDot != std::string_view::npos) {
            f = s.substr(secDot + 1);
            s = s.substr(0, secDot);
            if (f.empty() || f.size() > 3 || !ReadNumber(f, millis)) return std::nullopt;
            for (size_t i = f.size(); i < 3; ++i) millis *= 10;
        }
        if (!ReadNumber(h, hours) || !ReadNumber(m, minutes) || !ReadNumber(s, seconds)) return std::nullopt;
        // Without a day part the hours may pass 23: "36:00:00" is 129600000 ms, while "1.36:00:00"
        // is refused.
        if (minutes > 59 || seconds > 59 || (dayDot != std::string_view::npos && hours > 23)) return std::nullopt;
        total = (((days * 24 + hours) * 60 + minutes) * 60 + seconds) * 1000 + millis;
    }
    return std::chrono::milliseconds(negative ? -total : total);
}

}  // namespace platform
