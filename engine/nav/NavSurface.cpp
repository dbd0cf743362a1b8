/*
 * Keeps the list of enabled surfaces and answers where the ground is. OnEnable and OnDisable
 * maintain the list, and Nearest compares the projections of a point onto each entry. Project
 * clamps into the rectangle and takes its height from HeightAt, which blends the four samples
 * around the spot. The rectangle follows the object's position but not its rotation or scale.
 */
#include "engine/nav/NavSurface.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"

namespace engine {

namespace {
// Holds plain pointers without owning them; a surface must leave the list before it is destroyed.
std::vector<NavSurface*>& EnabledList() {
    static std::vector<NavSurface*> surfaces;
    return surfaces;
}
}  // namespace

PELLAR_COMPONENT(NavSurface) {
    t.Field("size", &NavSurface::size);
    t.Field("resolution", &NavSurface::resolution);
    t.Field("heights", &NavSurface::heights);
}

const std::vector<NavSurface*>& NavSurface::AllEnabled() { return EnabledList(); }

void NavSurface::OnEnable() {
    auto& list = EnabledList();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void NavSurface::OnDisable() { std::erase(EnabledList(), this); }

bool NavSurface::Contains(float x, float z) const {
    const Vector3 c = GetTransform().Position();
    // size.y is the extent along z. The edges count as inside.
    return std::abs(x - c.x) <= size.x * 0.5f && std::abs(z - c.z) <= size.y * 0.5f;
}

float NavSurface::HeightAt(float x, float z) const {
    const Vector3 c = GetTransform().Position();
    const int n = resolution;
    // A height field needs at least two samples a side and all of them; otherwise the ground is level.
    if (n < 2 || heights.size() < static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) return c.y;
    // Position in units of samples: with size 10 and n = 3, a point 2.5 right of centre gives 0.75
    // * 2 = 1.5, halfway between columns 1 and 2. The small minimum avoids dividing by a zero
    // size.
    const float u = std::clamp((x - c.x) / std::max(size.x, 1e-6f) + 0.5f, 0.0f, 1.0f) * static_cast<float>(n - 1);
    const float v = std::clamp((z - c.z) / std::max(size.y, 1e-6f) + 0.5f, 0.0f, 1.0f) * static_cast<float>(n - 1);
    // On the far edge u equals n - 1; capping the cell at n - 2 keeps i + 1 within the samples,
    // with a fraction of 1.
    const int i = std::min(static_cast<int>(u), n - 2), j = std::min(static_cast<int>(v), n - 2);
    const float fu = u - static_cast<float>(i), fv = v - static_cast<float>(j);
    auto h = [&](int col, int row) { return heights[static_cast<std::size_t>(row * n + col)]; };
    const float bottom = h(i, j) + (h(i + 1, j) - h(i, j)) * fu;
    const float top = h(i, j + 1) + (h(i + 1, j + 1) - h(i, j + 1)) * fu;
    return c.y + bottom + (top - bottom) * fv;
}

Vector3 NavSurface::Project(const Vector3& p) const {
    const Vector3 c = GetTransform().Position();
    const float x = std::clamp(p.x, c.x - size.x * 0.5f, c.x + size.x * 0.5f);
    const float z = std::clamp(p.z, c.z - size.y * 0.5f, c.z + size.y * 0.5f);
    return {x, HeightAt(x, z), z};
}

NavSurface* NavSurface::Nearest(const Vector3& p) {
    NavSurface* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (NavSurface* s : EnabledList()) {
        const Vector3 q = s->Project(p);
        // Squared ground distance decides, and the small height term separates surfaces stacked
        // over the same spot: 10 units of height add just 0.01.
        const float d = (q.x - p.x) * (q.x - p.x) + (q.z - p.z) * (q.z - p.z) + 1e-3f * std::abs(q.y - p.y);
        // Being strict, this lets the surface listed first win a tie.
        if (d < bestDistance) {
            bestDistance = d;
            best = s;
        }
    }
    return best;
}

}  // namespace engine
