/*
 * Parses JSON through the library's event interface into a value whose nesting is bounded, and
 * writes values back as valid UTF-8. Parse hands a BoundedBuilder to the parser, which calls it
 * for each scalar, key and container boundary. The builder attaches each value to the innermost
 * open container and returns false to stop the parse, leaving the reason in its error field for
 * Parse to pass on.
 */
#include "engine/core/JsonText.h"

#include <utility>
#include <vector>

#include "engine/core/Utf8.h"

namespace engine {

namespace {

using nlohmann::json;

// Line and column of a byte offset, for a fault a person can find.
std::string Where(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Builds the value like the library's own parser, but stops at the first container that would nest
// deeper than the bound, remembering the path to it.
class BoundedBuilder {
public:
    // Keeps a reference to out, which must outlive the builder and stay in place while the stack
    // points into it.
    BoundedBuilder(json& out, int depthBound) : root(out), maxDepth(static_cast<size_t>(depthBound)) {}

    bool null() { return Put(nullptr) != nullptr; }
    bool boolean(bool v) { return Put(v) != nullptr; }
    bool number_integer(json::number_integer_t v) { return Put(v) != nullptr; }
    bool number_unsigned(json::number_unsigned_t v) { return Put(v) != nullptr; }
    bool number_float(json::number_float_t v, const json::string_t&) { return Put(v) != nullptr; }
    bool string(json::string_t& v) { return Put(std::move(v)) != nullptr; }
    bool binary(json::binary_t& v) { return Put(json::binary(std::move(v))) != nullptr; }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    // The key arrives before its value, so it waits here until Put or Open uses it.
    bool key(json::string_t& k) {
        pendingKey = std::move(k);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const json::exception& e) {
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ...":
        // the line and column are ours (from the byte offset), the reason is everything after them.
        size_t column = what.find("column ");
        size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
        if (colon != std::string::npos) what = what.substr(colon + 2);
        else if (size_t bracket = what.find("] "); bracket != std::string::npos) what = what.substr(bracket + 2);
        // A reported position of 5 means the byte at offset 4; position 0 stays 0 and does not
        // wrap round.
        offset = position > 0 ? position - 1 : 0;  // the library counts one past the offending byte
        error = "at " + Where(text, offset) + ": " + Utf8::Excerpt(what, 200);
        return false;
    }

    std::string_view text;
    std::string error;
    size_t offset = 0;

private:
    // Places a value in the root or the innermost open container and returns its address. The
    // stored pointers stay valid because only the innermost container gains elements: a
    // reallocation there moves its closed children, not a container that is still on the stack.
    json* Put(json&& v) {
        if (stack.empty()) {
            root = std::move(v);
            return &root;
        }
        json& top = *stack.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        // A repeated key finds its existing slot, so the last value wins: {"a":1,"a":2} gives 2.
        json& slot = top[pendingKey];
        slot = std::move(v);
        return &slot;
    }

    bool Open(json&& container) {
        std::string step;
        if (!stack.empty()) {
            const json& top = *stack.back();
            // Computed before Put, while the array size is still the index of the new element. The
            // root's own step is empty, so a dot is added only from the second level on: "a", then
            // ".b", which join to "a.b".
            step = top.is_array() ? "[" + std::to_string(top.size()) + "]"
                                  : (steps.size() > 1 ? "." : "") + Utf8::Excerpt(pendingKey, 60);
        }
        // Checked before anything is placed, so no container past the bound is built. With a bound
        // of 2 the root and one child may be open, and a third is refused; with 0 even the root
        // is, reported as "the top".
        if (stack.size() >= maxDepth) {
            std::string path;
            for (const std::string& s : steps) path += s;
            path += step;
            error = "at " + (path.empty() ? std::string("the top") : path) + ": nested deeper than " +
                    std::to_string(maxDepth) + " levels";
            return false;
        }
        json* placed = Put(std::move(container));
        stack.push_back(placed);
        steps.push_back(std::move(step));
        return true;
    }

    bool Close() {
        // The two stacks grow and shrink together, so steps spells the path to the innermost open
        // container.
        stack.pop_back();
        steps.pop_back();
        return true;
    }

    json& root;
    size_t maxDepth;
    std::vector<json*> stack;
    std::vector<std::string> steps;  // how each open container is reached from its parent
    std::string pendingKey;
};

}  // namespace

std::optional<json> JsonText::Parse(std::string_view text, std::string* error, int maxDepth) {
    json root;
    BoundedBuilder builder(root, maxDepth);
    builder.text = text;
    bool ok = false;
    try {
        // Gives false when a callback stopped the parse, with the builder's error already set; an
        // exception is turned into error text as well, so callers need only test the result.
        ok = json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        builder.error = Utf8::Excerpt(e.what(), 200);
    }
    if (ok) return root;
    if (error) *error = builder.error.empty() ? std::string("not valid JSON") : builder.error;
    return std::nullopt;
}

std::string JsonText::Dump(const json& value, int indent) {
    return value.dump(indent, ' ', false, json::error_handler_t::replace);
}

std::string JsonText::Quote(const json& value, size_t maxBytes) { return Utf8::Excerpt(Dump(value), maxBytes); }

}  // namespace engine
