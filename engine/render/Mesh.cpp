/*
 * Holds geometry in CPU vectors and copies it into one vertex and one index buffer when it is
 * bound for drawing. Edits only change the vectors and raise vertexDirty or indexDirty; Bind calls
 * Upload, which rewrites just the side whose flag is up. Attributes and triangles are checked
 * against the current vertex count, so positions have to be set first. The GPU handles count only
 * while the device generation they were made under is alive, and are made again under a new one.
 */
#include "engine/render/Mesh.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderBackend.h"
#include "engine/core/Log.h"
#include "engine/render/LogOnce.h"

namespace engine {

namespace {
// Stride of the interleaved stream: 12 floats are 48 bytes. MESH_ATTRIBUTES and the copy loop in
// Upload must keep to this layout.
constexpr int FLOATS_PER_VERTEX = 12;  // position 3, normal 3, uv 2, colour 4
}

Mesh::~Mesh() { ReleaseGpu(); }

// The GPU handles, sizes and dirty flags are left at their defaults, so the copy makes its own
// buffers on its first Bind and the two destructors never delete the same handle.
Mesh::Mesh(const Mesh& other)
    : name(other.name), vertices(other.vertices), normals(other.normals), uv(other.uv), colors(other.colors),
      submeshes(other.submeshes), bounds(other.bounds) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    name = other.name;
    vertices = other.vertices;
    normals = other.normals;
    uv = other.uv;
    colors = other.colors;
    submeshes = other.submeshes;
    bounds = other.bounds;
    // This mesh keeps its own GPU buffers; raising both flags makes the next upload refill them
    // with the new data.
    vertexDirty = indexDirty = true;
    return *this;
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    // One empty submesh stays, as in a new mesh, so SetTriangles with its default submesh 0 still
    // has a list to fill.
    submeshes.assign(1, {});
    bounds = Bounds();
    vertexDirty = indexDirty = true;
}

// With an unchanged count the attributes and triangles all stay, so moved vertices keep their old
// normals until these are set or recalculated.
void Mesh::SetVertices(const std::vector<glm::vec3>& values) {
    const bool countChanged = values.size() != vertices.size();
    vertices.assign(values.begin(), values.end());
    if (countChanged) {
        // Attributes of another count no longer describe these vertices.
        if (!normals.empty() && normals.size() != vertices.size()) normals.clear();
        if (!uv.empty() && uv.size() != vertices.size()) uv.clear();
        if (!colors.empty() && colors.size() != vertices.size()) colors.clear();
        // One index past the end clears its whole submesh, while the others stay. Going from 4
        // vertices to 3 with triangles 0 1 2 and 0 2 3 in one submesh finds index 3 and drops both
        // triangles.
        for (std::size_t s = 0; s < submeshes.size(); ++s) {
            auto& tris = submeshes[s];
            for (std::uint32_t index : tris) {
                if (index >= vertices.size()) {
                    Log::Warning(fmt::format(
                        "Mesh '{}': triangles of submesh {} refer to vertices past the new count {}; cleared", name,
                        s, vertices.size()));
                    tris.clear();
                    indexDirty = true;
                    break;
                }
            }
        }
    }
    RecalculateBounds();
    vertexDirty = true;
}

template <typename T>
static bool SetAttribute(std::vector<T>& target, const std::vector<T>& values, std::size_t vertexCount,
                         const std::string& meshName, const char* what) {
    // An empty list is accepted for any vertex count and removes the attribute; Upload then writes
    // a default in its place. A refused list leaves the old values and the dirty flag alone.
    if (!values.empty() && values.size() != vertexCount) {
        Log::Warning(fmt::format("Mesh '{}': {} {} for {} vertices refused", meshName, values.size(), what,
                                       vertexCount));
        return false;
    }
    target.assign(values.begin(), values.end());
    return true;
}

bool Mesh::SetNormals(const std::vector<glm::vec3>& values) {
    if (!SetAttribute(normals, values, vertices.size(), name, "normals")) return false;
    vertexDirty = true;
    return true;
}

bool Mesh::SetUv(const std::vector<glm::vec2>& values) {
    if (!SetAttribute(uv, values, vertices.size(), name, "texture coordinates")) return false;
    vertexDirty = true;
    return true;
}

bool Mesh::SetColors(const std::vector<glm::vec4>& values) {
    if (!SetAttribute(colors, values, vertices.size(), name, "colours")) return false;
    vertexDirty = true;
    return true;
}

void Mesh::SetSubMeshCount(int count) {
    // A negative count is taken as zero, which leaves no submesh for SetTriangles to accept.
    submeshes.resize(static_cast<std::size_t>(std::max(0, count)));
    indexDirty = true;
}

bool Mesh::SetTriangles(const std::vector<int>& triangles, int submesh) {
    if (submesh < 0 || submesh >= SubMeshCount()) {
        Log::Warning(fmt::format("Mesh '{}': submesh {} out of range (count {})", name, submesh, SubMeshCount()));
        return false;
    }
    if (triangles.size() % 3 != 0) {
        Log::Warning(fmt::format("Mesh '{}': {} indices is not a whole number of triangles", name,
                                       triangles.size()));
        return false;
    }
    // Every index is checked before the target is touched, so a refused list leaves the submesh's
    // old triangles whole. Upload and RecalculateNormals use the indices without checking them
    // again.
    for (int index : triangles) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            Log::Warning(fmt::format("Mesh '{}': triangle index {} out of range (vertex count {})", name,
                                           index, vertices.size()));
            return false;
        }
    }
    auto& target = submeshes[static_cast<std::size_t>(submesh)];
    target.assign(triangles.begin(), triangles.end());
    indexDirty = true;
    return true;
}

std::vector<int> Mesh::GetTriangles(int submesh) const {
    if (submesh < 0 || submesh >= SubMeshCount()) return {};
    const auto& s = submeshes[static_cast<std::size_t>(submesh)];
    return std::vector<int>(s.begin(), s.end());
}

std::vector<int> Mesh::Triangles() const {
    std::vector<int> all;
    for (const auto& s : submeshes) all.insert(all.end(), s.begin(), s.end());
    return all;
}

std::span<const std::uint32_t> Mesh::SubMeshIndices(int submesh) const {
    if (submesh < 0 || submesh >= SubMeshCount()) return {};
    return submeshes[static_cast<std::size_t>(submesh)];
}

int Mesh::IndexCount(int submesh) const {
    if (submesh < 0 || submesh >= SubMeshCount()) return 0;
    return static_cast<int>(submeshes[static_cast<std::size_t>(submesh)].size());
}

bool Mesh::SetBlend(const Mesh& from, const Mesh& to, float weight) {
    const std::size_t n = vertices.size();
    if (from.vertices.size() != n || to.vertices.size() != n) {
        Log::Warning(fmt::format("Mesh '{}': blend of '{}' ({} vertices) and '{}' ({}) refused for {} vertices", name,
                                 from.name, from.vertices.size(), to.name, to.vertices.size(), n));
        return false;
    }
    // The weight is not clamped: from 2 to 4, weight 0.5 gives 3 and weight 1.5 gives 5. Each
    // element depends only on its own index, so from or to may be this mesh itself.
    for (std::size_t i = 0; i < n; ++i) vertices[i] = from.vertices[i] + (to.vertices[i] - from.vertices[i]) * weight;
    // When either mesh lacks normals, this mesh keeps the ones it has.
    if (from.normals.size() == n && to.normals.size() == n) {
        normals.resize(n);
        for (std::size_t i = 0; i < n; ++i) normals[i] = to.normals[i] * weight + from.normals[i] * (1.0f - weight);
    }
    RecalculateBounds();
    vertexDirty = true;
    return true;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    // Starts at the first vertex, not at zero, which would pull the origin into the box of a mesh
    // lying away from it.
    glm::vec3 lo = vertices[0], hi = vertices[0];
    for (const glm::vec3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> sum(vertices.size(), glm::vec3(0.0f));
    for (const auto& s : submeshes) {
        // Written as i + 2 < size because size - 2 would wrap around for an empty submesh.
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            const glm::vec3& a = vertices[s[i]];
            const glm::vec3& b = vertices[s[i + 1]];
            const glm::vec3& c = vertices[s[i + 2]];
            // Clockwise front faces in a left-handed world: (b - a) x (c - a) points out of the front.
            const glm::vec3 n = glm::cross(b - a, c - a);
            sum[s[i]] += n;
            sum[s[i + 1]] += n;
            sum[s[i + 2]] += n;
        }
    }
    for (glm::vec3& n : sum) {
        const float len = glm::length(n);
        // A vertex that no triangle uses, or whose faces cancel out, has a sum of about zero
        // length; it gets the up vector instead of a division by zero.
        n = len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    normals = std::move(sum);
    vertexDirty = true;
}

// Hands out references into this mesh, so they last only as long as the mesh does, and the index
// reference only until the submesh list is resized. Writing through them raises no dirty flag;
// CommitStreams has to follow.
Mesh::Streams Mesh::EditStreams() {
    if (submeshes.size() != 1) submeshes.resize(1);
    return Streams{vertices, normals, uv, colors, submeshes[0]};
}

// The bounds are taken from the caller and not computed from the vertices. Passing false for
// indicesChanged skips the index upload, so the index list must then equal the one uploaded last.
void Mesh::CommitStreams(const Bounds& newBounds, bool indicesChanged) {
    bounds = newBounds;
    vertexDirty = true;
    if (indicesChanged) indexDirty = true;
}

// The offsets are built by Upload, so they describe the current submeshes only after a successful
// Bind. A submesh outside the last uploaded list gives 0.
std::uint32_t Mesh::SubMeshFirstIndex(int submesh) const {
    if (submesh < 0 || static_cast<std::size_t>(submesh) >= firstIndex.size()) return 0;
    return firstIndex[static_cast<std::size_t>(submesh)];
}

void Mesh::ReleaseGpu() {
    // Handles are deleted only on the device that made them. Once that device is gone its numbers
    // mean nothing, or may name other objects on a new one, so they are just dropped.
    if (GraphicsDevice::IsAlive(gpuGeneration)) {
        RenderBackend& backend = *GraphicsDevice::CurrentBackend();
        backend.DeleteVertexLayout(vao);
        backend.DeleteBuffer(vbo);
        backend.DeleteBuffer(ibo);
    }
    vao = vbo = ibo = 0;
    // These are the capacities WriteBuffer compares against; at zero, the next write allocates
    // storage for the new buffers.
    vboBytes = iboBytes = 0;
    gpuGeneration = 0;
    gpuMemory.Clear();
}

namespace {
// Writes bytes into a buffer. A buffer that is big enough is reused (geometry that changes size every
// frame then keeps its buffer); a bigger one is made with room to grow only when it is remade.
void WriteBuffer(RenderBackend& backend, RenderBackend::BufferKind kind, unsigned int buffer, std::size_t& capacity,
                 std::size_t bytes, const void* data) {
    if (bytes == 0) return;
    if (bytes <= capacity) {
        backend.UpdateBuffer(kind, buffer, bytes, data);
        return;
    }
    // The first allocation fits exactly, later ones at least double. With a capacity of 1000
    // bytes, a write of 1200 makes room for 2000, and a write of 2500 makes room for 2500.
    const std::size_t room = capacity == 0 ? bytes : std::max(bytes, capacity * 2);
    backend.AllocateBuffer(kind, buffer, room, nullptr, RenderBackend::BufferUsage::Dynamic);
    backend.UpdateBuffer(kind, buffer, bytes, data);
    capacity = room;
}

// The second value is the number of floats and the last the byte offset, here 0, 12, 24 and 32.
// The order is the one Upload writes.
constexpr RenderBackend::VertexAttribute MESH_ATTRIBUTES[] = {
    {0, 3, false, 0},
    {1, 3, false, 3 * sizeof(float)},
    {2, 2, false, 6 * sizeof(float)},
    {3, 4, false, 8 * sizeof(float)},
};
}  // namespace

bool Mesh::Upload() {
    GraphicsDevice* device = GraphicsDevice::Current();
    if (!device) return false;
    RenderBackend& backend = device->Backend();
    // Reached on the first bind, after ReleaseGpu and after a device change. New buffers are
    // empty, so both sides are marked dirty however little was edited.
    if (!vao || !GraphicsDevice::IsAlive(gpuGeneration)) {
        ReleaseGpu();
        vbo = backend.CreateBuffer();
        ibo = backend.CreateBuffer();
        gpuGeneration = device->Generation();
        vao = backend.CreateVertexLayout(vbo, ibo, FLOATS_PER_VERTEX * sizeof(float), MESH_ATTRIBUTES);
        vertexDirty = indexDirty = true;
    } else {
        backend.BindVertexLayout(vao);
    }
    if (vertexDirty) {
        const std::size_t n = vertices.size();
        // As much room as the vertex stream keeps: geometry reserved up front (particles) never
        // reallocates its staging either.
        interleaved.reserve(vertices.capacity() * FLOATS_PER_VERTEX);
        interleaved.resize(n * FLOATS_PER_VERTEX);
        // Sizes are compared here again because data written through EditStreams is never checked.
        // A missing or mismatched attribute becomes an up normal, zero texture coordinates or
        // white.
        const bool hasNormals = normals.size() == n, hasUv = uv.size() == n, hasColors = colors.size() == n;
        for (std::size_t i = 0; i < n; ++i) {
            float* v = &interleaved[i * FLOATS_PER_VERTEX];
            std::memcpy(v, &vertices[i], 3 * sizeof(float));
            const glm::vec3 nrm = hasNormals ? normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
            std::memcpy(v + 3, &nrm, 3 * sizeof(float));
            const glm::vec2 t = hasUv ? uv[i] : glm::vec2(0.0f);
            std::memcpy(v + 6, &t, 2 * sizeof(float));
            const glm::vec4 c = hasColors ? colors[i] : glm::vec4(1.0f);
            std::memcpy(v + 8, &c, 4 * sizeof(float));
        }
        const std::size_t bytes = interleaved.size() * sizeof(float);
        WriteBuffer(backend, RenderBackend::BufferKind::Vertex, vbo, vboBytes, bytes, interleaved.data());
        vertexDirty = false;
    }
    if (indexDirty) {
        std::size_t total = 0, kept = 0;
        for (const auto& s : submeshes) {
            total += s.size();
            kept += s.capacity();
        }
        // Grown with room to spare (at least what the submeshes keep): geometry whose index count
        // creeps up every frame (particles) would otherwise reallocate the staging on each new high.
        if (allIndices.capacity() < total) allIndices.reserve(std::max({total, kept, allIndices.capacity() * 2}));
        allIndices.clear();
        firstIndex.clear();
        for (const auto& s : submeshes) {
            // Submeshes lie one after another in the shared buffer: lists of 6 and 3 indices start
            // at 0 and 6. The indices themselves are not shifted, as all submeshes share the same
            // vertices.
            firstIndex.push_back(static_cast<std::uint32_t>(allIndices.size()));
            allIndices.insert(allIndices.end(), s.begin(), s.end());
        }
        const std::size_t bytes = allIndices.size() * sizeof(std::uint32_t);
        WriteBuffer(backend, RenderBackend::BufferKind::Index, ibo, iboBytes, bytes, allIndices.data());
        indexDirty = false;
    }
    // Reports the capacity held on the device, not the bytes in use, and only when it has changed.
    if (gpuMemory.Bytes() != vboBytes + iboBytes) gpuMemory.Set(vboBytes + iboBytes, gpuGeneration);
    return true;
}

bool Mesh::Bind() {
    // An empty mesh returns before the device is asked for, so its dirty flags stay up for a later
    // bind.
    if (vertices.empty()) return false;
    return Upload();
}

} // namespace engine
