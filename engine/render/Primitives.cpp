#include "engine/render/Primitives.h"

#include <glm/gtc/constants.hpp>

#include <vector>

namespace engine {

namespace {
struct Builder {
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> t;
    std::vector<int> tri;

    int Add(glm::vec3 p, glm::vec3 nrm, glm::vec2 uv) {
        v.push_back(p);
        n.push_back(nrm);
        t.push_back(uv);
        return static_cast<int>(v.size()) - 1;
    }
    // A quad given as bottom-left, bottom-right, top-left, top-right as seen from its front:
    // two clockwise triangles.
    void Quad(int bl, int br, int tl, int tr) {
        tri.insert(tri.end(), {bl, tl, br, tl, tr, br});
    }
    // The quads of a grid of (columns + 1) x (rows + 1) vertices added row by row from index 0, each
    // row going right and the rows going up as seen from the front.
    void GridQuads(int columns, int rows) {
        const int row = columns + 1;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                const int bl = y * row + x, br = bl + 1, tl = bl + row, tr = tl + 1;
                Quad(bl, br, tl, tr);
            }
        }
    }
    std::shared_ptr<Mesh> Build(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(v);
        mesh->SetNormals(n);
        mesh->SetUv(t);
        mesh->SetTriangles(tri);
        return mesh;
    }
};
} // namespace

std::optional<PrimitiveType> Primitives::FromName(std::string_view name) {
    if (name == "Cube") return PrimitiveType::Cube;
    if (name == "Sphere") return PrimitiveType::Sphere;
    if (name == "Quad") return PrimitiveType::Quad;
    if (name == "Plane") return PrimitiveType::Plane;
    if (name == "Cylinder") return PrimitiveType::Cylinder;
    return std::nullopt;
}

std::shared_ptr<Mesh> Primitives::Create(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Cube: return Cube();
    case PrimitiveType::Sphere: return Sphere();
    case PrimitiveType::Quad: return Quad();
    case PrimitiveType::Plane: return Plane();
    case PrimitiveType::Cylinder: return Cylinder();
    }
    return Cube();
}

std::shared_ptr<Mesh> Primitives::Quad() {
    Builder b;
    const glm::vec3 n(0, 0, -1);
    const int bl = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
    const int br = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
    const int tl = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
    const int tr = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
    b.Quad(bl, br, tl, tr);
    return b.Build("Quad");
}

std::shared_ptr<Mesh> Primitives::Cube() {
    Builder b;
    // Each face: its normal, and the "right" and "up" directions as seen from outside.
    struct Face {
        glm::vec3 normal, right, up;
    };
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front (towards -z)
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
    };
    for (const Face& f : faces) {
        const glm::vec3 c = f.normal * 0.5f;
        const int bl = b.Add(c - f.right * 0.5f - f.up * 0.5f, f.normal, {0, 0});
        const int br = b.Add(c + f.right * 0.5f - f.up * 0.5f, f.normal, {1, 0});
        const int tl = b.Add(c - f.right * 0.5f + f.up * 0.5f, f.normal, {0, 1});
        const int tr = b.Add(c + f.right * 0.5f + f.up * 0.5f, f.normal, {1, 1});
        b.Quad(bl, br, tl, tr);
    }
    return b.Build("Cube");
}

std::shared_ptr<Mesh> Primitives::Sphere(int lon, int lat) {
    lon = std::max(3, lon);
    lat = std::max(2, lat);
    Builder b;
    const float pi = glm::pi<float>();
    for (int y = 0; y <= lat; ++y) {
        const float v = static_cast<float>(y) / static_cast<float>(lat);
        const float theta = -pi / 2 + v * pi;  // from the south pole up
        for (int x = 0; x <= lon; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(lon);
            // Going round with u, seen from outside the front (-z) points move to the right.
            const float phi = -pi / 2 + u * 2 * pi;
            const glm::vec3 n(std::cos(theta) * std::cos(phi), std::sin(theta), std::cos(theta) * std::sin(phi));
            b.Add(n * 0.5f, n, {u, v});
        }
    }
    b.GridQuads(lon, lat);
    return b.Build("Sphere");
}

std::shared_ptr<Mesh> Primitives::Plane(int segments) {
    segments = std::max(1, segments);
    Builder b;
    const glm::vec3 n(0, 1, 0);
    for (int z = 0; z <= segments; ++z) {
        for (int x = 0; x <= segments; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(segments), v = static_cast<float>(z) / static_cast<float>(segments);
            b.Add({-5.0f + 10.0f * u, 0, -5.0f + 10.0f * v}, n, {u, v});
        }
    }
    // Seen from above (+y looking down with +z up on screen), x to the right and z up.
    b.GridQuads(segments, segments);
    return b.Build("Plane");
}

std::shared_ptr<Mesh> Primitives::Cylinder(int segments) {
    segments = std::max(3, segments);
    Builder b;
    const float pi = glm::pi<float>();
    auto ring = [&](int i) {
        const float phi = -pi / 2 + static_cast<float>(i) / static_cast<float>(segments) * 2 * pi;
        return glm::vec3(std::cos(phi), 0, std::sin(phi));
    };
    // Side.
    for (int i = 0; i <= segments; ++i) {
        const glm::vec3 d = ring(i);
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        b.Add(d * 0.5f + glm::vec3(0, -1, 0), d, {u, 0});
        b.Add(d * 0.5f + glm::vec3(0, 1, 0), d, {u, 1});
    }
    for (int i = 0; i < segments; ++i) {
        const int bl = 2 * i, tl = bl + 1, br = bl + 2, tr = bl + 3;
        b.Quad(bl, br, tl, tr);
    }
    // Caps: a centre vertex and a ring each.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? 1.0f : -1.0f;
        const glm::vec3 n(0, y, 0);
        const int centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
        const int first = static_cast<int>(b.v.size());
        for (int i = 0; i <= segments; ++i) {
            const glm::vec3 d = ring(i);
            b.Add(d * 0.5f + glm::vec3(0, y, 0), n, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f});
        }
        for (int i = 0; i < segments; ++i) {
            const int a = first + i, c = first + i + 1;
            // The ring runs counter-clockwise seen from above and clockwise seen from below.
            if (cap == 0) {
                b.tri.insert(b.tri.end(), {centre, c, a});
            } else {
                b.tri.insert(b.tri.end(), {centre, a, c});
            }
        }
    }
    return b.Build("Cylinder");
}

} // namespace engine
