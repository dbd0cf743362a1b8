#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Durations as people read and write them: "[-][D.]HH:MM:SS[.fff]" ("6.23:00:00", "00:10:00").
class DurationText {
public:
    // Days only when there is at least one; milliseconds only when they are not zero.
    static std::string Format(std::chrono::milliseconds duration);
    // A plain number of seconds ("600", "0.5") or "[-][D.]HH:MM:SS[.fff]" with hours below 24 when
    // days are given and minutes and seconds below 60. Nothing when malformed.
    // Nothing when malformed or longer than kMaxDays either way.
    static std::optional<std::chrono::milliseconds> Parse(std::string_view text);
    // A hundred years: longer than any delay or repeat means something, short enough that a time
    // plus a duration never overflows.
    static constexpr int64_t kMaxDays = 36500;
};

}  // namespace platform
