#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Where a configuration value came from: no value at all, the installed defaults, or the
// activated remote values.
enum class ValueSource { Static, Default, Remote };

// One remote-configuration value as the client holds it (a text), read as the caller needs it.
class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string value, ValueSource from) : text(std::move(value)), source(from) {}

    // "true"/"false", "1"/"0", "yes"/"no", "y"/"n", "on"/"off", "t"/"f", any letter case; anything
    // else reads as false.
    bool BooleanValue() const;
    // Decimal text with an optional sign that fits 64 bits; anything else reads as 0.
    int64_t LongValue() const;
    const std::string& StringValue() const { return text; }
    ValueSource Source() const { return source; }

private:
    std::string text;
    ValueSource source = ValueSource::Static;
};

}  // namespace platform
