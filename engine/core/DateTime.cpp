/*
 * Converts between calendar fields and a signed count of milliseconds since 1970. FromParts goes
 * through DaysFromCivil, and Civil reverses it for the getters and ToString. Times before 1970 are
 * negative, so the getters divide with FloorDiv. Parse checks its fields before calling FromParts,
 * which does no checking itself.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>

namespace engine {

namespace {
// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Counts years from March, which puts the leap day last. For 1970-01-01 this gives y = 1969,
    // era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Rounds down where C++ division rounds toward zero: FloorDiv(-1, 1000) is -1, so one millisecond
// before the epoch reads as 23:59:59 of the previous day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}
}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return FromUnixMilliseconds(((days * 24 + hour) * 60 + minute) * 60000 + int64_t(second) * 1000);
}

std::optional<DateTime> DateTime::Parse(std::string_view t) {
    // Fixed positions and digits only: sscanf would take a sign, a space or a short field.
    static constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";
    if (t.size() != shape.size()) return std::nullopt;
    for (size_t i = 0; i < shape.size(); ++i) {
        const bool digit = t[i] >= '0' && t[i] <= '9';
        if (shape[i] == 'd' ? !digit : t[i] != shape[i]) return std::nullopt;
    }
    auto number = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) v = v * 10 + (t[i] - '0');
        return v;
    };
    const int y = number(0, 4), mo = number(5, 2), d = number(8, 2), h = number(11, 2), mi = number(14, 2),
              s = number(17, 2);
    // The month test must come before DaysInMonth, which uses the month as an array index.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return FromParts(y, mo, d, h, mi, s);
}

DateTime DateTime::Earliest() { return FromParts(1, 1, 1); }
DateTime DateTime::Latest() { return FromParts(9999, 12, 31, 23, 59, 59); }

DateTime DateTime::AddSeconds(double s) const {
    if (!(s == s)) return *this;
    const double limit = 1e15;  // past the whole range in milliseconds, inside int64
    const double msDelta = s * 1000.0;
    // Converting a double outside int64 is undefined, so huge values become the integer limits,
    // which AddMilliseconds then saturates. Fractions are dropped: 1.2345 s adds 1234 ms.
    return AddMilliseconds(msDelta > limit ? INT64_MAX : msDelta < -limit ? INT64_MIN : static_cast<int64_t>(msDelta));
}

DateTime DateTime::AddMilliseconds(int64_t delta) const {
    const int64_t lo = Earliest().ms, hi = Latest().ms;
    const int64_t base = std::clamp(ms, lo, hi);
    // Compares delta with the room left instead of adding first, so even INT64_MAX cannot
    // overflow. Clamping base keeps that room from being negative.
    if (delta > 0) return FromUnixMilliseconds(delta > hi - base ? hi : base + delta);
    if (delta < 0) return FromUnixMilliseconds(delta < lo - base ? lo : base + delta);
    return *this;
}

void DateTime::Civil(int& year, int& month, int& day) const {
    int64_t z = FloorDiv(ms, 86400000) + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days so that 365 divides evenly. Day 1460, the leap day ending the fourth
    // year, gives 1459 / 365 = 3; without the correction it would fall into year 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0: doy 306 gives mp 10, so month 1 and day 306 - 306 + 1 = 1.
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

int DateTime::Year() const { int y, m, d; Civil(y, m, d); return y; }
int DateTime::Month() const { int y, m, d; Civil(y, m, d); return m; }
int DateTime::Day() const { int y, m, d; Civil(y, m, d); return d; }
int DateTime::Hour() const { return static_cast<int>(FloorDiv(ms, 3600000) - FloorDiv(ms, 86400000) * 24); }
int DateTime::Minute() const { return static_cast<int>(FloorDiv(ms, 60000) - FloorDiv(ms, 3600000) * 60); }
int DateTime::Second() const { return static_cast<int>(FloorDiv(ms, 1000) - FloorDiv(ms, 60000) * 60); }
int64_t DateTime::UnixSeconds() const { return FloorDiv(ms, 1000); }

DayOfWeek DateTime::GetDayOfWeek() const {
    // 1970-01-01 was a Thursday.
    int64_t days = FloorDiv(ms, 86400000);
    int64_t w = (days + 4) % 7;
    // The remainder is negative for early dates: day -5 gives -1, which becomes 6, a Saturday.
    if (w < 0) w += 7;
    return static_cast<DayOfWeek>(w);
}

DateTime DateTime::Date() const { return FromUnixMilliseconds(FloorDiv(ms, 86400000) * 86400000); }

std::string DateTime::ToString() const {
    int y, m, d;
    Civil(y, m, d);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", y, m, d, Hour(), Minute(), Second());
}

}  // namespace engine
