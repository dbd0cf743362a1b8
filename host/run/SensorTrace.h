#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace host {

// A recorded device motion: rows of time (s), gyroscope rate (rad/s) and acceleration (g) read from a
// CSV file with the header "t,gx,gy,gz,ax,ay,az". Lines starting with "#" and blank lines are notes.
// Sampled at any time by linear interpolation between the rows around it; before the first row the
// first row holds, after the last row the last one.
class SensorTrace {
public:
    struct Sample {
        double t = 0.0;
        engine::Vector3 gyro{0.0f};
        engine::Vector3 acceleration{0.0f};
    };

    static constexpr const char* HEADER = "t,gx,gy,gz,ax,ay,az";

    // The trace in `text`, or nothing with `error` naming the line and what is wrong with it.
    // Times must rise strictly; every value must be a finite number.
    [[nodiscard]] static std::optional<SensorTrace> Parse(std::string_view text, std::string& error);
    // The trace in the file at `path`; `error` starts with the path.
    [[nodiscard]] static std::optional<SensorTrace> Load(const std::string& path, std::string& error);

    // Motion at time t. Allocates nothing; times asked in rising order cost O(1) each.
    Sample At(double t) const;

    const std::vector<Sample>& Samples() const { return samples; }
    double Duration() const { return samples.empty() ? 0.0 : samples.back().t; }

private:
    std::vector<Sample> samples;
    mutable size_t cursor = 0;  // the row at or before the last time asked
};

}  // namespace host
