#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and time of day (the device's local time, no zone attached), to the millisecond.
class DateTime {
public:
    DateTime() = default;
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime FromUnixMilliseconds(int64_t ms) { DateTime d; d.ms = ms; return d; }
    // "YYYY-MM-DDTHH:MM:SS", digits only, years 0001 to 9999; nothing when malformed or out of range.
    [[nodiscard]] static std::optional<DateTime> Parse(std::string_view text);
    // The range Parse accepts and ToString writes: every stored time stays in it.
    static DateTime Earliest();
    static DateTime Latest();
    bool InRange() const { return *this >= Earliest() && *this <= Latest(); }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    DayOfWeek GetDayOfWeek() const;
    DateTime Date() const;  // midnight of the same day

    // Saturates at Earliest and Latest (a NaN adds nothing), so no sum overflows or leaves the range.
    DateTime AddSeconds(double s) const;
    DateTime AddMilliseconds(int64_t delta) const;
    DateTime AddDays(int days) const { return FromUnixMilliseconds(ms + int64_t(days) * 86400000); }
    double SecondsSince(const DateTime& earlier) const { return static_cast<double>(ms - earlier.ms) / 1000.0; }
    int64_t UnixMilliseconds() const { return ms; }
    int64_t UnixSeconds() const;

    std::string ToString() const;  // "YYYY-MM-DDTHH:MM:SS"

    auto operator<=>(const DateTime&) const = default;

private:
    void Civil(int& y, int& m, int& d) const;
    int64_t ms = 0;  // milliseconds since 1970-01-01T00:00:00 local
};

}  // namespace engine
