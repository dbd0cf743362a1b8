/*
 * A box value kept as centre and half-size, from which the corners and full size are computed on
 * request. SetMinMax turns two corners back into that form, and Encapsulate grows the box through
 * it.
 */
#pragma once
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box given by its centre and half-size.
class Bounds {
public:
    Bounds() = default;
    Bounds(glm::vec3 middle, glm::vec3 size) : center(middle), extents(size * 0.5f) {}

    glm::vec3 Center() const { return center; }
    glm::vec3 Extents() const { return extents; }
    glm::vec3 Size() const { return extents * 2.0f; }
    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    void SetMinMax(glm::vec3 min, glm::vec3 max) {
        center = (min + max) * 0.5f;
        extents = (max - min) * 0.5f;
    }
    // A default box is the point at the origin, not an empty box: encapsulating (2, 0, 0) gives
    // min (0, 0, 0) and max (2, 0, 0), so the origin stays inside.
    void Encapsulate(glm::vec3 point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }
    bool Contains(glm::vec3 p) const {
        return glm::all(glm::lessThanEqual(Min(), p)) && glm::all(glm::lessThanEqual(p, Max()));
    }
    bool operator==(const Bounds&) const = default;

private:
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};
};

} // namespace engine
