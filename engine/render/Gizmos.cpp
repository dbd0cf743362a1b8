/*
 * Collects coloured world-space segments and turns them into one mesh of thin quads per frame.
 * Spheres and cubes are broken into segments that pass through DrawLine, which stores them in the
 * state of the current engine context. Render first lets the drawers add theirs, then builds four
 * vertices and six indices for each segment, draws them in one call and empties the list. The
 * frame number kept beside the lines decides when old ones are dropped.
 */
#include "engine/render/Gizmos.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/EngineContext.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/RenderContext.h"

namespace engine {

namespace {
constexpr int CIRCLE_SEGMENTS = 32;
constexpr float PI = 3.14159265358979f;
// Lines are thin camera-facing quads this wide per unit of distance from the eye (about a pixel and
// a half on a phone-sized frame).
constexpr float WIDTH_PER_DISTANCE = 0.0025f;

}  // namespace

Gizmos::State& Gizmos::S() { return EngineContext::Current().Part<State>(); }

void Gizmos::SetEnabled(bool on) {
    State& s = S();
    s.enabled = on;
    s.lines.clear();
}

// The first call in a new frame empties the list, so lines left by a frame that was not rendered
// do not show up later.
void Gizmos::BeginFrameIfNew() {
    State& s = S();
    if (s.frame == Time::FrameCount()) return;
    s.frame = Time::FrameCount();
    s.lines.clear();
}

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) {
    State& s = S();
    if (!s.enabled) return;
    BeginFrameIfNew();
    if (static_cast<int>(s.lines.size()) >= MAX_LINES) return;
    s.lines.push_back({from, to, s.color});
}

void Gizmos::DrawWireSphere(const Vector3& center, float radius) {
    if (!Enabled()) return;
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 previous(0.0f);
        // 33 points close a circle of 32 segments: i = 0 only sets the starting point, and i = 32
        // comes back to it.
        for (int i = 0; i <= CIRCLE_SEGMENTS; ++i) {
            const float a = 2.0f * PI * static_cast<float>(i) / static_cast<float>(CIRCLE_SEGMENTS);
            const float c = std::cos(a) * radius, s = std::sin(a) * radius;
            const Vector3 p = center + (axis == 0 ? Vector3(0, c, s) : axis == 1 ? Vector3(c, 0, s) : Vector3(c, s, 0));
            if (i > 0) DrawLine(previous, p);
            previous = p;
        }
    }
}

void Gizmos::DrawWireCube(const Vector3& center, const Vector3& size) {
    if (!Enabled()) return;
    const Vector3 h = size * 0.5f;
    auto corner = [&](int i) {
        return center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    };
    // Corners whose numbers differ in one bit share an edge, and starting only where that bit is
    // clear gives each of the 12 edges once: corner 1 goes to 3 and 5.
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit)) DrawLine(corner(i), corner(i | bit));
}

int Gizmos::AddDrawer(std::function<void()> drawer) {
    State& s = S();
    s.drawers.emplace_back(s.nextDrawer, std::move(drawer));
    return s.nextDrawer++;
}

void Gizmos::RemoveDrawer(int id) {
    std::erase_if(S().drawers, [id](const auto& d) { return d.first == id; });
}

int Gizmos::LineCount() {
    BeginFrameIfNew();
    return static_cast<int>(S().lines.size());
}

void Gizmos::Render(RenderContext& context, Mesh& mesh, Material& material, const Matrix4x4& view) {
    State& state = S();
    if (!state.enabled) return;
    BeginFrameIfNew();
    for (std::size_t i = 0; i < state.drawers.size(); ++i) state.drawers[i].second();
    std::vector<Line>& lines = state.lines;
    if (lines.empty()) return;

    const glm::mat4& v = view.Glm();
    const Vector3 eye = Vector3(glm::inverse(v)[3]);
    Mesh::Streams s = mesh.EditStreams();
    const std::size_t n = lines.size();
    s.vertices.resize(n * 4);
    s.colors.resize(n * 4);
    s.uv.clear();
    s.normals.clear();
    s.indices.resize(n * 6);
    Vector3 lo(1e30f), hi(-1e30f);
    for (std::size_t i = 0; i < n; ++i) {
        const Line& l = lines[i];
        const Vector3 mid = (l.from + l.to) * 0.5f;
        Vector3 side = glm::cross(l.to - l.from, eye - mid);
        const float len = glm::length(side);
        // A line of no length, or one pointing straight at the eye, has no sideways direction; its
        // quad collapses to nothing instead of dividing by zero.
        side = len > 1e-12f ? side / len : Vector3(0.0f);
        // Each end is widened by its own distance, so the line looks equally wide along its
        // length: an end 10 units away gets 0.0125 to either side.
        const float wa = glm::distance(eye, l.from) * WIDTH_PER_DISTANCE * 0.5f;
        const float wb = glm::distance(eye, l.to) * WIDTH_PER_DISTANCE * 0.5f;
        const Vector3 quad[4] = {l.from - side * wa, l.from + side * wa, l.to + side * wb, l.to - side * wb};
        const glm::vec4 c = l.color.ToVector4();
        for (int k = 0; k < 4; ++k) {
            s.vertices[i * 4 + static_cast<std::size_t>(k)] = quad[k];
            s.colors[i * 4 + static_cast<std::size_t>(k)] = c;
            lo = glm::min(lo, quad[k]);
            hi = glm::max(hi, quad[k]);
        }
        const std::uint32_t b = static_cast<std::uint32_t>(i * 4);
        std::uint32_t* out = &s.indices[i * 6];
        out[0] = b; out[1] = b + 1; out[2] = b + 2;
        out[3] = b; out[4] = b + 2; out[5] = b + 3;
    }
    Bounds bounds;
    bounds.SetMinMax(lo, hi);
    mesh.CommitStreams(bounds, true);
    // The quads are already in world space, hence the identity matrix.
    context.DrawMesh(mesh, 0, material, glm::mat4(1.0f));
    lines.clear();
}

}  // namespace engine
