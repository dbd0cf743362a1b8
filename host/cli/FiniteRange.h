#pragma once
#include <CLI/CLI.hpp>

namespace host {

// A check for options that are time-outs, rates, sizes or counts: a finite number from minimum to
// maximum. CLI11's Range lets NaN through (every comparison with it is false), which would switch
// off the very wait it bounds.
class FiniteRange : public CLI::Validator {
public:
    FiniteRange(double minimum, double maximum);
};

}  // namespace host
