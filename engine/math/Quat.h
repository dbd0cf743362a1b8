#pragma once
#include "engine/math/Vector.h"

namespace engine {

// Rotation helpers. Euler angles in degrees, applied z, then x, then y: rotation = Y * X * Z.
class Quat {
public:
    static Quaternion Identity() { return Quaternion(1, 0, 0, 0); }
    static Quaternion Euler(const Vector3& degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
    // Angles in [0, 360) that Euler() turns back into the same rotation.
    static Vector3 EulerAngles(const Quaternion& q);
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Rotation whose +z looks along forward with +y as close to up as possible.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
    static Quaternion Normalize(const Quaternion& q) { return glm::normalize(q); }
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    static Vector3 RotatePointAroundPivot(const Vector3& point, const Vector3& pivot, const Quaternion& rotation);
};

}  // namespace engine
