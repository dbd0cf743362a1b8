#pragma once
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

// An invariant of a parser or writer that the input broke: stop, so libFuzzer keeps the input.
inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

inline std::string_view Text(const unsigned char* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
