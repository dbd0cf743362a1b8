#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "host/device/DeviceClock.h"

namespace testing_support {

// A device clock that moves only when read or waited on: each read first adds the next of steps
// (then step, once they are used up), and a wait adds its seconds at once and is kept in waits.
class StepClock : public host::DeviceClock {
public:
    StepClock(std::vector<double> s, double each) : steps(std::move(s)), step(each) {}

    double Now() override {
        now += reads < steps.size() ? steps[reads] : step;
        ++reads;
        seen.push_back(now);
        return now;
    }
    void Wait(double seconds) override {
        waits.push_back(seconds);
        now += seconds;
    }

    std::vector<double> steps;
    double step = 0.0;
    double now = 0.0;
    std::size_t reads = 0;
    std::vector<double> seen;   // what each read returned
    std::vector<double> waits;  // what each wait asked for
};

}  // namespace testing_support
