/*
 * Words a field's bounds for messages; {:g} keeps six significant digits, so 1234567 prints as
 * 1.23457e+06.
 */
#include "engine/core/FieldLimit.h"

#include <fmt/format.h>

namespace engine {

std::string FieldLimit::Text() const { return fmt::format("{:g} to {:g} ({})", min, max, why); }

std::string FieldLimit::Past(double value, double bounded) const {
    return fmt::format("{:g} is past the limit, {}; using {:g}", value, Text(), bounded);
}

}  // namespace engine
