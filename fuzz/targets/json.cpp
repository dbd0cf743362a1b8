// Any bytes as JSON: parsing never recurses past its bound; what parses dumps to valid UTF-8 that
// parses back equal; quotes for messages are valid UTF-8 within their size.
#include <cstdint>
#include <string>

#include "engine/core/JsonText.h"
#include "engine/core/Utf8.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    std::string error;
    std::optional<nlohmann::json> value = engine::JsonText::Parse(text, &error);
    fuzz::Require(engine::Utf8::IsValid(error), "a parse error is valid UTF-8");
    // Both sides are compared as booleans, so a failure without a reason breaks the rule just as a
    // value with one does.
    fuzz::Require(value.has_value() == error.empty(), "a value or a reason, never both");
    if (value) {
        const std::string dumped = engine::JsonText::Dump(*value);
        fuzz::Require(engine::Utf8::IsValid(dumped), "a dump is valid UTF-8");
        std::optional<nlohmann::json> again = engine::JsonText::Parse(dumped);
        fuzz::Require(again && *again == *value, "a dump parses back equal");
        const std::string quote = engine::JsonText::Quote(*value, 40);
        fuzz::Require(engine::Utf8::IsValid(quote) && quote.size() <= 40, "a quote is valid UTF-8 within its size");
    }
    const std::string repaired = engine::Utf8::Repair(text);
    fuzz::Require(engine::Utf8::IsValid(repaired), "repaired text is valid UTF-8");
    // Holds in both directions: Repair must leave valid text alone and must change invalid text.
    fuzz::Require(engine::Utf8::IsValid(text) == (repaired == text), "valid text is left as it is");
    // A limit of 1 can fall inside a character: for a text starting with a two-byte character it
    // allows only the empty cut. The repaired text is cut, not the raw input, since the result has
    // to be valid.
    for (size_t max : {size_t{0}, size_t{1}, size / 2, size}) {
        const std::string_view cut = engine::Utf8::Cut(repaired, max);
        fuzz::Require(cut.size() <= max && engine::Utf8::IsValid(cut), "a cut is on a character boundary");
    }
    return 0;
}
