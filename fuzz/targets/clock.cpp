// Any text as a clock and as a duration: what parses formats back to the same text or value, and a
// parsed duration added to a parsed time stays a time that parses.
#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"
#include "fuzz/FuzzCheck.h"
#include "platform/notifications/DurationText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    const std::optional<engine::DateTime> time = engine::DateTime::Parse(text);
    if (time) {
        fuzz::Require(time->InRange(), "a parsed time is in the stored range");
        fuzz::Require(time->ToString() == text, "a parsed time formats back to its text");
    }
    const std::optional<std::chrono::milliseconds> duration = platform::DurationText::Parse(text);
    if (duration) {
        const std::optional<std::chrono::milliseconds> again = platform::DurationText::Parse(platform::DurationText::Format(*duration));
        fuzz::Require(again == duration, "a parsed duration formats back to the same value");
        const engine::DateTime base = time.value_or(engine::DateTime::FromParts(2026, 12, 21, 9, 0, 0));
        const engine::DateTime later = base.AddMilliseconds(duration->count());
        fuzz::Require(later.InRange() && engine::DateTime::Parse(later.ToString()).has_value(),
                      "a time plus a duration is a time the stores read back");
    }
    return 0;
}
