#pragma once
#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveType { Cube, Sphere, Quad, Plane, Cylinder };

// The built-in meshes, centred on the origin: a unit cube; a sphere of diameter 1; a 1 x 1 quad in the
// xy plane facing -z (towards a camera at the default position); a 10 x 10 plane in the xz plane facing
// +y; a cylinder of diameter 1 and height 2 along y. Each call makes a new mesh.
class Primitives {
public:
    static std::shared_ptr<Mesh> Create(PrimitiveType type);
    // "Cube", "Sphere", "Quad", "Plane", "Cylinder"; nothing for an unknown name.
    static std::optional<PrimitiveType> FromName(std::string_view name);
    static std::shared_ptr<Mesh> Cube();
    static std::shared_ptr<Mesh> Sphere(int longitudeSegments = 24, int latitudeSegments = 16);
    static std::shared_ptr<Mesh> Quad();
    static std::shared_ptr<Mesh> Plane(int segments = 10);
    static std::shared_ptr<Mesh> Cylinder(int segments = 24);
};

} // namespace engine
