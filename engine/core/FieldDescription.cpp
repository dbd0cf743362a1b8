/*
 * Turns type names and field values into the text a content file would hold: plain numbers, quoted
 * strings, bracketed vectors, Euler angles and hex colours. The richer overloads reduce to simpler
 * ones: a quaternion becomes a vector, a colour becomes a quoted string, and vectors are joined
 * from Number. Nothing is kept between calls.
 */
#include "engine/core/FieldDescription.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/math/Quat.h"

namespace engine {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc and returns null on failure, so the text is
    // copied into name before free, and free accepts the null.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // The last component of a qualified name, unless the name is a template (kept whole).
    if (name.find('<') == std::string::npos) {
        const size_t colons = name.rfind("::");
        if (colons != std::string::npos) name = name.substr(colons + 2);
    }
    return name;
}

namespace {
std::string Number(double v) {
    if (v == 0.0) return "0";  // no "-0"
    return fmt::format("{}", v);
}
// Formatting as a float gives the shortest text that reads back as the same float: 0.1f prints
// "0.1", where widening to double would print "0.10000000149011612".
std::string Number(float v) { return v == 0.0f ? "0" : fmt::format("{}", v); }
}  // namespace

std::string DescribeValue(bool v) { return v ? "true" : "false"; }
std::string DescribeValue(float v) { return Number(v); }
std::string DescribeValue(double v) { return Number(v); }
std::string DescribeValue(std::int64_t v) { return std::to_string(v); }

std::string DescribeValue(const std::string& v) {
    std::string quoted = "\"";
    for (char c : v) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::string DescribeValue(const Vector2& v) { return "[" + Number(v.x) + ", " + Number(v.y) + "]"; }
std::string DescribeValue(const Vector3& v) { return "[" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + "]"; }
std::string DescribeValue(const Vector4& v) {
    return "[" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + ", " + Number(v.w) + "]";
}

std::string DescribeValue(const Quaternion& v) {
    Vector3 angles = Quat::EulerAngles(v);
    // 359.99999 is the 0 it was written as.
    for (int i = 0; i < 3; ++i) {
        // Rounding comes before the wrap: 359.99999 first becomes 360, and only then does the
        // subtraction make it 0.
        angles[i] = std::round(angles[i] * 1000.0f) / 1000.0f;
        if (angles[i] >= 360.0f) angles[i] -= 360.0f;
    }
    return DescribeValue(angles);
}

std::string DescribeValue(const Color& v) {
    std::string hex = v.ToHex();
    // Opaque alpha is left out, so "#336699FF" becomes "#336699", the same form the Color32
    // overload gives for alpha 255.
    if (hex.size() == 9 && hex.compare(7, 2, "FF") == 0) hex.resize(7);
    return DescribeValue(hex);
}

std::string DescribeValue(const Color32& v) {
    std::string hex = fmt::format("#{:02X}{:02X}{:02X}", v.r, v.g, v.b);
    if (v.a != 255) hex += fmt::format("{:02X}", v.a);
    return DescribeValue(hex);
}

}  // namespace engine
