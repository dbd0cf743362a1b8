#pragma once
#include <cmath>
#include <string>
#include <type_traits>

#include "engine/core/FieldLoadContext.h"

namespace engine {

// The bounds of a number content sets, declared with its field (PELLAR_COMPONENT's t.Field(name,
// member, limit), or t.Limit(path, limit) for a member of a field's record), so the content
// reference shows it and the loader applies it: a value past it is logged once, "FILE: PATH: 1e+09
// is past the limit, 0 to 100000 (why); using 100000", and the bounded value is used. Past these a
// frame of ours would not end in time or not fit in a phone's memory.
struct FieldLimit {
    double min = 0;
    double max = 0;
    const char* why = "";

    // "0 to 100000 (particles alive at once)"
    std::string Text() const;
    // The message for a value past the limit that is replaced by bounded.
    std::string Past(double value, double bounded) const;
};

template <class N>
bool ApplyNumberLimit(N& value, const FieldLimit& limit, FieldLoadContext& ctx);

// Brings value inside limit (NaN to its minimum); reports through ctx when it had to. True when the
// value was inside. A bounded value is still a loaded one: callers go on with it.
template <class N>
bool ApplyLimit(N& value, const FieldLimit& limit, FieldLoadContext& ctx) {
    if constexpr (std::is_enum_v<N>) {
        // An enum content writes as a number (it has no names): its values are a range like any other.
        auto raw = static_cast<std::underlying_type_t<N>>(value);
        const bool inside = ApplyLimit(raw, limit, ctx);
        value = static_cast<N>(raw);
        return inside;
    } else {
        return ApplyNumberLimit(value, limit, ctx);
    }
}

template <class N>
bool ApplyNumberLimit(N& value, const FieldLimit& limit, FieldLoadContext& ctx) {
    static_assert(std::is_arithmetic_v<N>, "a limit bounds a number");
    const double v = static_cast<double>(value);
    if (v >= limit.min && v <= limit.max) return true;
    const double bounded = v > limit.max ? limit.max : limit.min;
    value = static_cast<N>(bounded);
    ctx.Fail(limit.Past(v, bounded));
    return false;
}

}  // namespace engine
