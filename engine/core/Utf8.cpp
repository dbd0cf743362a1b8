/*
 * Validates, repairs and shortens UTF-8 text. SequenceLength gives the byte length of the
 * character at an offset, or 0 if it is malformed, and IsValid and Repair step through the text by
 * it. Cut merely looks for character starts, which is why Excerpt repairs first.
 */
#include "engine/core/Utf8.h"

namespace engine {

namespace {
bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

size_t Utf8::SequenceLength(std::string_view text, size_t at) {
    if (at >= text.size()) return 0;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char c = byte(0);
    if (c < 0x80) return 1;
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // C0 and C1 could only begin overlong forms, so they fall through to 0.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;       // no overlong forms
        else if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        else if (c == 0xF4) hi = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    if (at + n > text.size()) return 0;
    // ED A0 80 would be a surrogate and fails here, as A0 is above 9F.
    if (byte(1) < lo || byte(1) > hi) return 0;
    for (size_t i = 2; i < n; ++i)
        if (!Continuation(byte(i))) return 0;
    return n;
}

bool Utf8::IsValid(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t n = SequenceLength(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string Utf8::Repair(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = SequenceLength(text, i);
        if (n == 0) {
            // Writes U+FFFD and skips a single byte, so a valid character right after a bad byte
            // survives. The output can outgrow the input.
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string_view Utf8::Cut(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // Indexes the first byte dropped. Cutting C3 A9 to one byte finds A9, steps back to 0 and
    // returns nothing.
    size_t end = maxBytes;
    // Step back over continuation bytes to the start of the character that would be split.
    while (end > 0 && Continuation(static_cast<unsigned char>(text[end]))) --end;
    return text.substr(0, end);
}

std::string Utf8::Excerpt(std::string_view text, size_t maxBytes) {
    std::string fixed = IsValid(text) ? std::string(text) : Repair(text);
    if (fixed.size() <= maxBytes) return fixed;
    // Leaves room for the three dots: a limit of 10 keeps at most 7 bytes.
    const size_t keep = maxBytes > 3 ? maxBytes - 3 : 0;
    return std::string(Cut(fixed, keep)) + "...";
}

}  // namespace engine
