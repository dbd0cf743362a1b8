/*
 * Turns CSV text into rows of motion and tells the motion at a given time. Load reads the file and
 * hands its text to Parse, which stops at the first bad line, so a trace it returns has at least
 * one row and strictly rising times. At relies on that order to interpolate. It also moves a
 * cursor kept in the object although it is const, so calls on one trace must not run at the same
 * time.
 */
#include "host/run/SensorTrace.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/FileUtil.h"
#include "engine/core/Utf8.h"

namespace host {

namespace {

// Only the back loses '\r', which lets files with CRLF line ends parse like those with LF.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool ParseNumber(std::string_view field, double& out) {
    field = Trim(field);
    if (field.empty()) return false;
    const char* end = field.data() + field.size();
    // The end check turns away trailing text such as "1.5x". from_chars accepts "nan" and "inf"
    // too; the comparison below is false for both.
    auto [ptr, ec] = std::from_chars(field.data(), end, out);
    // Stored as floats: a value past their range would become infinity.
    return ec == std::errc() && ptr == end && std::abs(out) <= std::numeric_limits<float>::max();
}

}  // namespace

std::optional<SensorTrace> SensorTrace::Parse(std::string_view text, std::string& error) {
    SensorTrace trace;
    bool headerSeen = false;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        std::string_view line = Trim(text.substr(0, newline));
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        // Counted before notes and blank lines are skipped, so the number in an error matches the
        // line in the file.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;

        if (!headerSeen) {
            // Spaces and tabs are dropped before comparing, so "t, gx, gy, gz, ax, ay, az" passes
            // as the header.
            std::string compact;
            for (char c : line)
                if (c != ' ' && c != '\t') compact += c;
            if (compact != HEADER) {
                error = fmt::format("line {}: expected the header \"{}\", found \"{}\"", lineNumber, HEADER,
                                    engine::Utf8::Excerpt(line));
                return std::nullopt;
            }
            headerSeen = true;
            continue;
        }

        double values[7];
        int count = 0;
        std::string_view rest = line;
        while (true) {
            const size_t comma = rest.find(',');
            const std::string_view field = rest.substr(0, comma);
            // Tested before the value is stored, so an eighth field cannot be written past the
            // array. A comma after the seventh value also ends here, as it opens an empty eighth
            // field.
            if (count == 7) {
                error = fmt::format("line {}: more than 7 values", lineNumber);
                return std::nullopt;
            }
            if (!ParseNumber(field, values[count])) {
                error = fmt::format("line {}: value {} (\"{}\") is not a finite number within ±3.4e38", lineNumber, count + 1,
                                    engine::Utf8::Excerpt(Trim(field)));
                return std::nullopt;
            }
            ++count;
            if (comma == std::string_view::npos) break;
            rest = rest.substr(comma + 1);
        }
        if (count != 7) {
            error = fmt::format("line {}: {} values, expected 7 ({})", lineNumber, count, HEADER);
            return std::nullopt;
        }
        // Equal times are refused as well: At divides by the difference between two neighbouring
        // times, which must not be zero.
        if (!trace.samples.empty() && !(values[0] > trace.samples.back().t)) {
            error = fmt::format("line {}: time {} does not come after {}", lineNumber, values[0], trace.samples.back().t);
            return std::nullopt;
        }
        Sample s;
        s.t = values[0];
        s.gyro = engine::Vector3(static_cast<float>(values[1]), static_cast<float>(values[2]), static_cast<float>(values[3]));
        s.acceleration = engine::Vector3(static_cast<float>(values[4]), static_cast<float>(values[5]), static_cast<float>(values[6]));
        trace.samples.push_back(s);
    }
    if (!headerSeen) {
        error = fmt::format("no header \"{}\"", HEADER);
        return std::nullopt;
    }
    if (trace.samples.empty()) {
        error = "no samples after the header";
        return std::nullopt;
    }
    return trace;
}

std::optional<SensorTrace> SensorTrace::Load(const std::string& path, std::string& error) {
    std::string why;
    const std::optional<std::string> text = engine::FileUtil::Read(path, &why);
    if (!text) {
        error = fmt::format("{}: {}", path, why);
        return std::nullopt;
    }
    std::optional<SensorTrace> trace = Parse(*text, why);
    if (!trace) error = fmt::format("{}: {}", path, why);
    return trace;
}

SensorTrace::Sample SensorTrace::At(double t) const {
    if (samples.empty()) return Sample{t, {}, {}};
    // The two returns below leave only times strictly between the first and last row, so from
    // there on at least two rows exist.
    const size_t last = samples.size() - 1;
    if (t <= samples.front().t) return Sample{t, samples.front().gyro, samples.front().acceleration};
    if (t >= samples[last].t) return Sample{t, samples[last].gyro, samples[last].acceleration};

    // Walk from the last row asked; go back to the start if time went backwards.
    if (cursor > last || samples[cursor].t > t) cursor = 0;
    while (cursor + 1 < last && samples[cursor + 1].t <= t) ++cursor;
    // The walk stops at the last row but one at the latest, so cursor + 1 is a valid row. With
    // rows at 1.0 and 3.0, t = 1.5 gives k = 0.25, a quarter of the way from a to b.
    const Sample& a = samples[cursor];
    const Sample& b = samples[cursor + 1];
    const float k = static_cast<float>((t - a.t) / (b.t - a.t));
    return Sample{t, a.gyro + (b.gyro - a.gyro) * k, a.acceleration + (b.acceleration - a.acceleration) * k};
}

}  // namespace host
