#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Text that leaves the process (log lines, protocol messages, JSON files) must be valid UTF-8: outside
// input may hold any bytes, and a quote cut at a byte count may split a character.
class Utf8 {
public:
    // Length of the valid sequence starting at text[at], or 0 when the byte there starts none
    // (stray continuation, overlong form, surrogate, beyond U+10FFFF, truncated).
    static size_t SequenceLength(std::string_view text, size_t at);
    static bool IsValid(std::string_view text);
    // Each byte that starts no valid sequence becomes U+FFFD; valid text is returned unchanged.
    static std::string Repair(std::string_view text);
    // At most maxBytes of text, cut on a character boundary (the text itself is not repaired).
    static std::string_view Cut(std::string_view text, size_t maxBytes);
    // For messages: the text repaired and, past maxBytes, cut on a character boundary with "...".
    static std::string Excerpt(std::string_view text, size_t maxBytes = 60);
};

}  // namespace engine
