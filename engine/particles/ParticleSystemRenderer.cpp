/*
 * Writes the live particles of a ParticleSystem into one world-space mesh, anew for each camera.
 * PrepareForCamera reads the particles, decides their drawing order, fills the vertex streams as
 * quads or mesh copies, and commits them with their bounds. It has to run before RenderMesh, which
 * gives the mesh only if the last preparation reached its end. The order, depth and geometry
 * buffers live on between calls so that their memory is reused, and the index stream is kept while
 * the particle count and mode stay the same.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Shader.h"

namespace engine {

PELLAR_COMPONENT(ParticleSystemRenderer) {
    using Materials = std::vector<std::shared_ptr<Material>>;
    // materials is inherited, so its address has the base class's member pointer type; the cast
    // makes it a member of this class, like the fields below.
    t.Field("materials", static_cast<Materials ParticleSystemRenderer::*>(&ParticleSystemRenderer::materials));
    t.Field("renderMode", &ParticleSystemRenderer::renderMode);
    t.Field("sortMode", &ParticleSystemRenderer::sortMode);
    t.Field("mesh", &ParticleSystemRenderer::particleMesh);
    t.Field("lengthScale", &ParticleSystemRenderer::lengthScale);
    t.Field("velocityScale", &ParticleSystemRenderer::velocityScale);
}

namespace {
constexpr float RAD_PER_DEG = 3.14159265358979f / 180.0f;

// Maps channels of 0 to 255 onto 0 to 1.
glm::vec4 ToVector(const Color32& c) {
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f,
            static_cast<float>(c.a) / 255.0f};
}

// The tile of the texture sheet a particle shows now: u0, v0, u1, v1.
glm::vec4 SheetTile(const TextureSheetAnimationModule& sheet, const Particle& p) {
    // Without the module the quad shows the whole texture.
    if (!sheet.enabled) return {0, 0, 1, 1};
    // Code can set the tile counts without the loader's limits; at least 1 keeps the modulo and
    // the divisions below away from zero.
    const int nx = std::max(sheet.numTilesX, 1), ny = std::max(sheet.numTilesY, 1);
    const long long frames = static_cast<long long>(nx) * ny;
    const float age = p.NormalizedAge();
    // The low 16 bits of the seed give a number from 0 up to but not including 1. It comes from
    // the particle, not from a fresh random draw, so the same seed gives the same point between
    // the curves' bounds in every frame.
    const float r = static_cast<float>(p.randomSeed & 0xffff) / 65536.0f;
    const float through = sheet.frameOverTime.Evaluate(age, r) * static_cast<float>(std::max(sheet.cycleCount, 1));
    // Each part within int, their sum in 64 bits: no overflow however large the curves are.
    long long frame = static_cast<long long>(Mathf::SaturatingInt(std::floor(through * static_cast<float>(frames)))) +
                      Mathf::SaturatingInt(sheet.startFrame.Evaluate(age, r));
    // C++ keeps the sign of the left operand in %, so frames is added and the remainder taken
    // again: of 16 frames, -1 becomes 15 and 16 becomes 0.
    frame = ((frame % frames) + frames) % frames;
    const int column = static_cast<int>(frame % nx), row = static_cast<int>(frame / nx);  // rows from the top
    const float w = 1.0f / static_cast<float>(nx), h = 1.0f / static_cast<float>(ny);
    const float u0 = static_cast<float>(column) * w;
    // v runs upwards while rows count down from the top. On a 4 by 4 sheet frame 6 is column 2,
    // row 1, giving u from 0.5 to 0.75 and v from 0.5 to 0.75.
    const float v1 = 1.0f - static_cast<float>(row) * h;
    return {u0, v1 - h, u0 + w, v1};
}
}  // namespace

// An explicit mode decides alone. Auto asks the blend state of the material's shader, and answers
// false while there is no material, current renderer or shader to ask.
bool ParticleSystemRenderer::SortsByDistance() {
    if (sortMode != ParticleSystemSortMode::Auto) return sortMode == ParticleSystemSortMode::Distance;
    Material* m = SharedMaterial().get();
    SceneRenderer* sr = SceneRenderer::Current();
    if (!m || !sr) return false;
    const Shader* shader = m->ResolveShader(sr->Context().Shaders());
    return shader && (shader->State().blend == BlendMode::Alpha || shader->State().blend == BlendMode::Premultiplied);
}

void ParticleSystemRenderer::PrepareForCamera(const Matrix4x4& view) {
    // Cleared first, so that an early return below leaves nothing to draw instead of the geometry
    // of an earlier camera.
    built = false;
    ParticleSystem* ps = system.Get();
    // The component is looked up only when the kept reference gives nothing.
    if (!ps) {
        ps = GetComponent<ParticleSystem>();
        system = ps;
    }
    if (!ps || ps->ParticleCount() == 0) return;
    const Mesh* shapeMesh = particleMesh.get();
    if (renderMode == ParticleSystemRenderMode::Mesh && (!shapeMesh || shapeMesh->VertexCount() == 0)) return;

    const std::span<const Particle> particles = ps->Particles();
    const int n = static_cast<int>(particles.size());
    const Matrix4x4 toWorld = ps->SimulationToWorld();
    const bool local = ps->main.simulationSpace == SimulationSpace::Local;
    const glm::mat4& v = view.Glm();
    // glm indexes by column first, so these read the first two rows of the view matrix: the
    // camera's right and up axes in world space. The eye is the translation column of the inverse.
    const Vector3 right(v[0][0], v[1][0], v[2][0]);
    const Vector3 up(v[0][1], v[1][1], v[2][1]);
    const Vector3 eye = Vector3(glm::inverse(v)[3]);

    // Room for the most particles the system may hold, taken once: as the count climbs and falls in
    // a running scene the streams never grow again (a steady frame allocates nothing).
    const int perVertex = renderMode == ParticleSystemRenderMode::Mesh ? shapeMesh->VertexCount() : 4;
    // The early returns are all above this line, so each edit begun here reaches CommitStreams.
    Mesh::Streams s = geometry.EditStreams();
    // n counts too, in case more particles are alive than maxParticles now allows.
    const std::size_t most = static_cast<std::size_t>(std::max(ps->main.maxParticles, n));
    // The capacity of order stands for all the buffers. With 1000 quads this reserves 4000
    // vertices and 6000 indices.
    if (order.capacity() < most) {
        order.reserve(most);
        depth.reserve(most);
        const std::size_t mostVertices = most * static_cast<std::size_t>(perVertex);
        s.vertices.reserve(mostVertices);
        s.uv.reserve(mostVertices);
        s.colors.reserve(mostVertices);
        const std::size_t perIndex = renderMode == ParticleSystemRenderMode::Mesh ? shapeMesh->Triangles().size() : 6;
        s.indices.reserve(most * perIndex);
    }

    // Back to front when blending needs it: far particles are written first.
    order.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
    if (SortsByDistance()) {
        depth.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const Vector3 w = local ? toWorld.MultiplyPoint3x4(particles[static_cast<std::size_t>(i)].position)
                                    : particles[static_cast<std::size_t>(i)].position;
            const Vector3 d = w - eye;
            // Squared distance sorts the same as distance and saves the root. The entry belongs to
            // the particle's index, not to its place in the order.
            depth[static_cast<std::size_t>(i)] = glm::dot(d, d);
        }
        std::sort(order.begin(), order.end(), [this](int a, int b) {
            const float da = depth[static_cast<std::size_t>(a)], db = depth[static_cast<std::size_t>(b)];
            // Equal depths fall back to the index, because std::sort may otherwise swap them from
            // frame to frame, which would show as flicker.
            return da != db ? da > db : a < b;
        });
    }

    const std::size_t vertexCount = static_cast<std::size_t>(n) * static_cast<std::size_t>(perVertex);
    s.vertices.resize(vertexCount);
    s.uv.resize(vertexCount);
    s.colors.resize(vertexCount);
    s.normals.clear();

    // Starts inside out, so the first vertex put sets both corners.
    Vector3 lo(1e30f), hi(-1e30f);
    auto put = [&](std::size_t at, const Vector3& p, const glm::vec2& uv, const glm::vec4& c) {
        s.vertices[at] = p;
        s.uv[at] = uv;
        s.colors[at] = c;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    };
    const TextureSheetAnimationModule& sheet = ps->textureSheetAnimation;
    for (int k = 0; k < n; ++k) {
        const Particle& p = particles[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
        const Vector3 center = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        const glm::vec4 color = ToVector(p.color);
        // The slot follows the drawing order k, not the particle's index, so sorting moves
        // vertices and the index stream stays valid.
        const std::size_t base = static_cast<std::size_t>(k) * static_cast<std::size_t>(perVertex);
        const float half = p.size * 0.5f;
        if (renderMode == ParticleSystemRenderMode::Mesh) {
            const Quaternion spin = Quat::AngleAxis(p.rotation, Vector3(0, 0, 1));
            const auto& mv = shapeMesh->Vertices();
            const auto& muv = shapeMesh->Uv();
            for (std::size_t i = 0; i < mv.size(); ++i) {
                // Scaled by size, turned about Z, then moved to the centre. The copy keeps the
                // mesh's own UVs, with zero for vertices that have none.
                put(base + i, center + spin * (mv[i] * p.size), i < muv.size() ? muv[i] : glm::vec2(0.0f), color);
            }
            continue;
        }
        const glm::vec4 tile = SheetTile(sheet, p);
        Vector3 a, b;  // the quad's two half axes, across and along
        if (renderMode == ParticleSystemRenderMode::Stretch) {
            const Vector3 velocity = local ? toWorld.MultiplyVector(p.velocity) : p.velocity;
            const float speed = glm::length(velocity);
            // A particle almost at rest has no direction to normalise, so it stands along the
            // camera's up axis.
            const Vector3 dir = speed > 1e-6f ? velocity / speed : up;
            Vector3 side = glm::cross(dir, eye - center);
            // Across both the motion and the line to the eye, which turns the quad's face to the
            // camera. Seen straight along its motion the cross product vanishes, and the camera's
            // right axis takes its place.
            side = glm::dot(side, side) > 1e-12f ? glm::normalize(side) : right;
            // With size 1, lengthScale 2, velocityScale 0.1 and speed 5 the length is 2.5; b is
            // then 1.25 long, and the quad reaches from the particle to 2.5 behind it.
            const float length = p.size * lengthScale + speed * velocityScale;
            a = side * half;
            b = dir * (length * 0.5f);
            // The head sits at the particle, the tail trails behind it.
            const Vector3 mid = center - b;
            put(base + 0, mid - a - b, {tile.x, tile.y}, color);
            put(base + 1, mid - a + b, {tile.x, tile.w}, color);
            put(base + 2, mid + a + b, {tile.z, tile.w}, color);
            put(base + 3, mid + a - b, {tile.z, tile.y}, color);
            continue;
        }
        const float c = std::cos(p.rotation * RAD_PER_DEG), sn = std::sin(p.rotation * RAD_PER_DEG);
        // Turns the camera's axes by the particle's rotation, counterclockwise on screen: at 90
        // degrees a points up and b points left.
        a = (right * c + up * sn) * half;
        b = (up * c - right * sn) * half;
        // Corners go bottom left, top left, top right, bottom right, as in the stretched quad; the
        // two triangles written below rely on this order.
        put(base + 0, center - a - b, {tile.x, tile.y}, color);
        put(base + 1, center - a + b, {tile.x, tile.w}, color);
        put(base + 2, center + a + b, {tile.z, tile.w}, color);
        put(base + 3, center + a - b, {tile.z, tile.y}, color);
    }

    // Indices depend only on how many particles and the mode: rewritten only when those change.
    const bool reindex = n != indexedParticles || renderMode != indexedMode;
    if (reindex) {
        if (renderMode == ParticleSystemRenderMode::Mesh) {
            const std::vector<int> tris = shapeMesh->Triangles();
            s.indices.resize(tris.size() * static_cast<std::size_t>(n));
            for (int k = 0; k < n; ++k) {
                // Moves the mesh's own indices to the block of vertices of copy k.
                const std::uint32_t offset = static_cast<std::uint32_t>(k * perVertex);
                for (std::size_t i = 0; i < tris.size(); ++i)
                    s.indices[static_cast<std::size_t>(k) * tris.size() + i] = offset + static_cast<std::uint32_t>(tris[i]);
            }
        } else {
            s.indices.resize(static_cast<std::size_t>(n) * 6);
            for (int k = 0; k < n; ++k) {
                const std::uint32_t q = static_cast<std::uint32_t>(k) * 4;
                std::uint32_t* out = &s.indices[static_cast<std::size_t>(k) * 6];
                // Two triangles share the diagonal from corner 0 to corner 2: the second quad has
                // q = 4 and gets 4, 5, 6 and 4, 6, 7.
                out[0] = q; out[1] = q + 1; out[2] = q + 2;
                out[3] = q; out[4] = q + 2; out[5] = q + 3;
            }
        }
        // Remembers what the indices were written for; the initial -1 matches no count, so the
        // first build writes them.
        indexedParticles = n;
        indexedMode = renderMode;
    }
    Bounds bounds;
    // The corners are in world space like the vertices, which fits the identity RenderMatrix.
    bounds.SetMinMax(lo, hi);
    geometry.CommitStreams(bounds, reindex);
    built = true;
}

}  // namespace engine
