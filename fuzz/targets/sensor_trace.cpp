// Any text as a sensor trace: a trace that parses has rising times and finite values, and sampling
// it anywhere gives finite motion.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "host/run/SensorTrace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<host::SensorTrace> trace = host::SensorTrace::Parse(fuzz::Text(data, size), error);
    if (!trace) return 0;
    const auto& samples = trace->Samples();
    for (size_t i = 1; i < samples.size(); ++i) fuzz::Require(samples[i].t > samples[i - 1].t, "times rise strictly");
    auto finite = [](const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    for (double t : {-1.0, 0.0, trace->Duration() * 0.37, trace->Duration(), trace->Duration() + 5.0}) {
        const host::SensorTrace::Sample s = trace->At(t);
        fuzz::Require(finite(s.gyro) && finite(s.acceleration), "a sample is finite motion");
    }
    return 0;
}
