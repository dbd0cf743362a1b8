#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/math/Vector.h"

namespace engine {

// Ground that navigation agents walk on: a level rectangle of `size` (x by z) centred on its
// object, at the object's height, or a height field over it: `heights` holds resolution x resolution
// samples, row by row from the -z edge, each a height above the object. Enabled surfaces are what
// agents find.
class NavSurface : public Behaviour {
public:
    static const std::vector<NavSurface*>& AllEnabled();

    Vector2 size{10.0f, 10.0f};
    int resolution = 0;  // 0: level
    std::vector<float> heights;

    // Whether (x, z) lies over the surface.
    bool Contains(float x, float z) const;
    // The nearest point of the surface below or above p (p's x and z clamped into the rectangle).
    Vector3 Project(const Vector3& p) const;
    // The surface's height at (x, z), clamped into the rectangle.
    float HeightAt(float x, float z) const;

    // The enabled surface nearest to p in the ground plane; null when there is none.
    static NavSurface* Nearest(const Vector3& p);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
