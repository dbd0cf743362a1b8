/*
 * Builds, takes apart and compares rotations, converting between the degrees callers use and the
 * radians glm wants. Euler and EulerAngles must keep the same axis order, since one undoes the
 * other. Directions and axes are normalized first, and those too short to normalize give the
 * identity.
 */
#include "engine/math/Quat.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

Quaternion Quat::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Mathf::Normalize(axis);
    if (n == Vector3(0.0f)) return Identity();
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quaternion Quat::Euler(const Vector3& d) {
    // The rightmost turn acts first, so z is applied before x and y.
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Vector3 Quat::EulerAngles(const Quaternion& qIn) {
    // Decompose R = Ry * Rx * Rz. With that order r(1,2) = -sin(x).
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    auto r = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the value just past 1, where asin returns NaN.
    float sx = Mathf::Clamp(-r(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        // Both arguments carry the same factor cos(x), which cancels; near 90 degrees it vanishes,
        // hence the other branch.
        y = std::atan2(r(0, 2), r(2, 2));
        z = std::atan2(r(1, 0), r(1, 1));
    } else {  // gimbal lock: put all of the remaining turn into y
        y = std::atan2(-r(2, 0), r(0, 0));
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        float w = std::fmod(deg, 360.0f);
        if (w < 0) w += 360.0f;
        // Angles a hair below a full turn, such as 359.9998, become 0 instead of flickering
        // between the two ends.
        if (w >= 359.9995f) w = 0.0f;
        return w;
    };
    return {wrap(x * Mathf::Rad2Deg), wrap(y * Mathf::Rad2Deg), wrap(z * Mathf::Rad2Deg)};
}

Quaternion Quat::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Mathf::Normalize(forward);
    if (f == Vector3(0.0f)) return Identity();
    Vector3 r = glm::cross(up, f);
    // When up is parallel to forward their cross product vanishes, so another axis stands in: y,
    // or x if forward is itself steep.
    if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), f);
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Quat::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Mathf::Clamp01(t));
}

float Quat::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(Mathf::Clamp(d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion Quat::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // The limit becomes a fraction of the way: 30 degrees out of 90 is 1/3. The zero test above
    // protects this division.
    return glm::slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

Vector3 Quat::RotatePointAroundPivot(const Vector3& point, const Vector3& pivot, const Quaternion& rotation) {
    return rotation * (point - pivot) + pivot;
}

}  // namespace engine
