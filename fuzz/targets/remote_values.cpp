// Any bytes as the answer of the remote configuration service: values that parse are UTF-8 texts,
// and written back as a JSON object they parse to the same values. A Retry-After header of any text
// is a number of seconds or refused.
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/JsonText.h"
#include "engine/core/Utf8.h"
#include "fuzz/FuzzCheck.h"
#include "platform/remoteconfig/RemoteConfigSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(fuzz::Text(data, size));
    const platform::SourceAnswer answer = platform::RemoteConfigSource::Parse(body, "fuzz");
    fuzz::Require(engine::Utf8::IsValid(answer.message), "a message is UTF-8");
    if (answer.kind == platform::SourceAnswer::Kind::Values) {
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [key, value] : answer.values) {
            fuzz::Require(engine::Utf8::IsValid(key) && engine::Utf8::IsValid(value), "keys and values are UTF-8");
            object[key] = value;
        }
        const platform::SourceAnswer again = platform::RemoteConfigSource::Parse(engine::JsonText::Dump(object), "fuzz");
        fuzz::Require(again.kind == platform::SourceAnswer::Kind::Values && again.values == answer.values,
                      "values written back parse the same");
    }
    const double retry = platform::RemoteConfigSource::ParseRetryAfter(std::string(engine::Utf8::Cut(body, 64)));
    fuzz::Require(retry == -1 || (std::isfinite(retry) && retry >= 0), "a Retry-After is seconds or refused");
    return 0;
}
