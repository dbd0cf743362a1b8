#pragma once
#include "engine/math/Vector.h"

namespace engine {

// A 4x4 matrix read the way formulas are written: m(row, column), applied to column vectors.
// glm stores columns, so glm's m[c][r] is our (r, c); this wrapper keeps that swap in one place.
class Matrix4x4 {
public:
    Matrix4x4() : g(1.0f) {}
    explicit Matrix4x4(const glm::mat4& m) : g(m) {}

    static Matrix4x4 Identity() { return Matrix4x4(); }
    static Matrix4x4 Zero() { return Matrix4x4(glm::mat4(0.0f)); }
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& t);
    static Matrix4x4 Scale(const Vector3& s);
    static Matrix4x4 Rotate(const Quaternion& q);
    // glFrustum: off-axis perspective from the near-plane extents.
    static Matrix4x4 Frustum(float left, float right, float bottom, float top, float nearZ, float farZ);
    // Symmetric perspective, vertical field of view in degrees.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float nearZ, float farZ);

    float& operator()(int row, int column) { return g[column][row]; }
    float operator()(int row, int column) const { return g[column][row]; }

    Vector4 GetRow(int row) const { return Vector4(g[0][row], g[1][row], g[2][row], g[3][row]); }
    Vector4 GetColumn(int column) const { return g[column]; }
    void SetRow(int row, const Vector4& v);
    void SetColumn(int column, const Vector4& v) { g[column] = v; }

    Matrix4x4 operator*(const Matrix4x4& o) const { return Matrix4x4(g * o.g); }
    Vector4 operator*(const Vector4& v) const { return g * v; }
    bool operator==(const Matrix4x4& o) const { return g == o.g; }

    Vector3 MultiplyPoint(const Vector3& p) const;        // with the perspective divide
    Vector3 MultiplyPoint3x4(const Vector3& p) const;     // affine part only
    Vector3 MultiplyVector(const Vector3& v) const;       // rotation and scale only
    Matrix4x4 Inverse() const { return Matrix4x4(glm::inverse(g)); }
    Matrix4x4 Transpose() const { return Matrix4x4(glm::transpose(g)); }
    float Determinant() const { return glm::determinant(g); }
    bool IsFinite() const;

    const glm::mat4& Glm() const { return g; }
    const float* Data() const { return &g[0][0]; }  // column-major, as GL uniforms expect

private:
    glm::mat4 g;
};

}  // namespace engine
