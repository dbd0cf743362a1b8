/*
 * Builds transform and projection matrices and applies them to points and directions. Elements are
 * set through the (row, column) operator, while products go straight to glm. What separates the
 * Multiply methods is the fourth component: 1 lets translation act, 0 removes it.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::Translate(const Vector3& t) {
    Matrix4x4 m;
    m(0, 3) = t.x;
    m(1, 3) = t.y;
    m(2, 3) = t.z;
    return m;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
    Matrix4x4 m;
    m(0, 0) = s.x;
    m(1, 1) = s.y;
    m(2, 2) = s.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) { return Matrix4x4(glm::mat4_cast(q)); }

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // The rightmost factor acts first. With scale 2, no rotation and position (5, 0, 0), the point
    // (1, 0, 0) goes to 2, then 7.
    return Translate(position) * Rotate(rotation) * Scale(scale);
}

Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Matrix4x4 m = Zero();
    m(0, 0) = 2.0f * nearZ / (right - left);
    m(0, 2) = (right + left) / (right - left);
    m(1, 1) = 2.0f * nearZ / (top - bottom);
    m(1, 2) = (top + bottom) / (top - bottom);
    // These two depth terms, after division by w = -z, send z = -nearZ to -1 and z = -farZ to 1.
    // The planes must differ.
    m(2, 2) = -(farZ + nearZ) / (farZ - nearZ);
    m(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
    m(3, 2) = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float nearZ, float farZ) {
    // Half the angle gives half the height: at 90 degrees top equals nearZ.
    float top = nearZ * std::tan(fovDegrees * 0.5f * 3.14159265358979f / 180.0f);
    float right = top * aspect;
    return Frustum(-right, right, -top, top, nearZ, farZ);
}

void Matrix4x4::SetRow(int row, const Vector4& v) {
    for (int c = 0; c < 4; ++c) (*this)(row, c) = v[c];
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    Vector4 r = g * Vector4(p, 1.0f);
    // w must not be zero here; for an affine matrix it is 1 and the division changes nothing.
    return Vector3(r) / r.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const { return Vector3(g * Vector4(p, 1.0f)); }

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const { return Vector3(g * Vector4(v, 0.0f)); }

bool Matrix4x4::IsFinite() const {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(g[c][r])) return false;
    return true;
}

}  // namespace engine
