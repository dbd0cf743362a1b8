// Any bytes as the preference file: a file the reader takes is written back equal; any key and
// value the setters could store are written to a file the reader takes back.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Utf8.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::PlayerPrefs;
    PlayerPrefs::Values read;
    const std::string problem = PlayerPrefs::Parse(fuzz::Text(data, size), read);
    if (problem.empty()) {
        PlayerPrefs::Values back;
        fuzz::Require(PlayerPrefs::Parse(PlayerPrefs::Encode(read), back).empty() && back == read,
                      "a file that reads writes back equal");
    }
    // The bytes as a key, a text and a float the way the setters would store them.
    PlayerPrefs::Values stored;
    const std::string text = engine::Utf8::Repair(fuzz::Text(data, size));
    stored[text] = text;
    float f = 0;
    if (size >= sizeof f) std::memcpy(&f, data, sizeof f);
    if (std::isfinite(f)) stored[text + "#f"] = f;
    int32_t i = 0;
    if (size >= sizeof i) std::memcpy(&i, data, sizeof i);
    stored[text + "#i"] = i;
    PlayerPrefs::Values back;
    fuzz::Require(PlayerPrefs::Parse(PlayerPrefs::Encode(stored), back).empty() && back == stored,
                  "whatever the setters store reads back equal");
    return 0;
}
