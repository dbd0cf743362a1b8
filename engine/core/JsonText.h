#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The one way JSON from outside enters and leaves the process. Parsing bounds the nesting depth, so
// the code that walks a value recursively (loaders, copies, dumps, destructors) has a bounded stack;
// writing replaces bytes that are not UTF-8 instead of throwing.
class JsonText {
public:
    // Deeper than any file or message of ours needs; shallow enough for recursive walks.
    static constexpr int kMaxDepth = 64;

    // The value, or nothing with error (when given) saying why: "at line L, column C: what" for a
    // syntax fault, or the path of the first container nested past kMaxDepth levels.
    [[nodiscard]] static std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr,
                                               int maxDepth = kMaxDepth);
    static std::string Dump(const nlohmann::json& value, int indent = -1);
    // A value for a message: its JSON text, valid UTF-8, cut on a character boundary past maxBytes.
    static std::string Quote(const nlohmann::json& value, size_t maxBytes = 60);
};

}  // namespace engine
