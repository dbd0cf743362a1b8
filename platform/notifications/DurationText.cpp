/*
 * Turns durations into text and back, in whole milliseconds. Format splits the magnitude into its
 * units; Parse picks its form by whether the text has a colon, then adds the fields up again.
 * ReadNumber checks the fields for Parse, so a sign or space inside one makes the whole text
 * malformed. Text from Format reads back as the same duration as long as that is within kMaxDays.
 */
#include "platform/notifications/DurationText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace platform {

std::string DurationText::Format(std::chrono::milliseconds duration) {
    const int64_t count = duration.count();
    const std::string sign = count < 0 ? "-" : "";
    // Negated unsigned, so that the most negative count has a magnitude too.
    const uint64_t ms = count < 0 ? 0 - static_cast<uint64_t>(count) : static_cast<uint64_t>(count);
    // Days are not capped, while the smaller units are remainders: 601200000 ms gives 6 days and
    // 167 % 24 = 23 hours, hence "6.23:00:00".
    uint64_t days = ms / 86400000;
    uint64_t hours = ms / 3600000 % 24;
    uint64_t minutes = ms / 60000 % 60;
    uint64_t seconds = ms / 1000 % 60;
    uint64_t millis = ms % 1000;
    std::string out = sign;
    if (days > 0) out += fmt::format("{}.", days);
    out += fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    if (millis > 0) out += fmt::format(".{:03}", millis);
    return out;
}

namespace {
// Digits only, at least one, into a non-negative value.
bool ReadNumber(std::string_view s, int64_t& out) {
    // Twelve digits stay far below the 64-bit limit, so callers can still scale a fraction by ten.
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

    // Summed in floating point first: twelve-digit fields would overflow a 64-bit sum.
    double total = 0;
    if (text.find(':') == std::string_view::npos) {
        // Plain seconds, with an optional fraction.
        size_t dot = text.find('.');
        int64_t whole = 0, fraction = 0;
        if (!ReadNumber(text.substr(0, dot), whole)) return std::nullopt;
        if (dot != std::string_view::npos) {
            std::string_view f = text.substr(dot + 1);
            if (f.empty() || f.size() > 3 || !ReadNumber(f, fraction)) return std::nullopt;
            // Pads to three digits so that the fraction counts milliseconds: "0.5" reads 5 and
            // becomes 500, "0.05" becomes 50.
            for (size_t i = f.size(); i < 3; ++i) fraction *= 10;
        }
        total = static_cast<double>(whole) * 1000 + static_cast<double>(fraction);
    } else {
        int64_t days = 0, hours = 0, minutes = 0, seconds = 0, millis = 0;
        size_t firstColon = text.find(':');
        // Only a dot before the first colon separates days; the one in "00:10:00.500" belongs to
        // the seconds.
        size_t dayDot = text.substr(0, firstColon).find('.');
        if (dayDot != std::string_view::npos) {
            if (!ReadNumber(text.substr(0, dayDot), days)) return std::nullopt;
            text.remove_prefix(dayDot + 1);
        }
        size_t c1 = text.find(':');
        size_t c2 = text.find(':', c1 + 1);
        // Two colons are required, so "10:00" is refused; a third would land in the seconds field
        // and fail in ReadNumber.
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
        // Without a day part hours may exceed 23: "36:00:00" is accepted, and Format writes it
        // back as "1.12:00:00".
        if (minutes > 59 || seconds > 59 || (dayDot != std::string_view::npos && hours > 23)) return std::nullopt;
        total = (((static_cast<double>(days) * 24 + static_cast<double>(hours)) * 60 + static_cast<double>(minutes)) * 60 +
                 static_cast<double>(seconds)) * 1000 + static_cast<double>(millis);
    }
    // Checked before the cast, since converting a double beyond the 64-bit range is undefined.
    // Totals within the limit are whole numbers that a double holds exactly.
    if (total > static_cast<double>(kMaxDays) * 86400000.0) return std::nullopt;
    const auto ms = static_cast<int64_t>(total);
    return std::chrono::milliseconds(negative ? -ms : ms);
}

}  // namespace platform
