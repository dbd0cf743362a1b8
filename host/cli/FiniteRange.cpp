/*
 * Accepts an option's text only if the whole of it reads as a finite double within the two
 * inclusive bounds; an empty result means accepted, other text is the error message.
 */
#include "host/cli/FiniteRange.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

namespace host {

FiniteRange::FiniteRange(double minimum, double maximum)
    : CLI::Validator(fmt::format("NUMBER in [{} - {}]", minimum, maximum)) {
    func_ = [minimum, maximum](std::string& input) -> std::string {
        const std::string range = fmt::format("a number from {} to {}", minimum, maximum);
        // strtod never clears errno, so an ERANGE left by an earlier call would refuse a good
        // number.
        errno = 0;
        char* end = nullptr;
        const double value = std::strtod(input.c_str(), &end);
        if (input.empty() || end != input.c_str() + input.size() || errno == ERANGE || !std::isfinite(value))
            return "expected " + range + ", got \"" + input.substr(0, 40) + "\"";
        if (value < minimum || value > maximum) return "expected " + range + ", got " + input.substr(0, 40);
        return std::string();
    };
}

}  // namespace host
