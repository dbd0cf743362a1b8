#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/GpuMemory.h"

namespace engine {

// Geometry: positions with optional normals, texture coordinates and colours per vertex, and one triangle
// list per submesh (a renderer draws submesh i with its material i). Front faces wind clockwise as seen by
// the viewer (left-handed world). The GPU copy is (re)made on first draw after a change.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}
    ~Mesh();
    // A copy shares nothing on the GPU with its source.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // Removes all vertex data and triangles (keeps the name).
    void Clear();

    int VertexCount() const { return static_cast<int>(vertices.size()); }
    const std::vector<glm::vec3>& Vertices() const { return vertices; }
    const std::vector<glm::vec3>& Normals() const { return normals; }
    const std::vector<glm::vec2>& Uv() const { return uv; }
    const std::vector<glm::vec4>& Colors() const { return colors; }

    // Setting positions with a different count drops triangles that no longer fit (logged).
    void SetVertices(const std::vector<glm::vec3>& values);
    // Per-vertex attributes must have VertexCount() entries (or none); other counts are refused and logged.
    bool SetNormals(const std::vector<glm::vec3>& values);
    bool SetUv(const std::vector<glm::vec2>& values);
    bool SetColors(const std::vector<glm::vec4>& values);

    int SubMeshCount() const { return static_cast<int>(submeshes.size()); }
    // Grows with empty submeshes or drops the last ones.
    void SetSubMeshCount(int count);
    // Indices in threes, each below VertexCount(); a list that breaks either rule is refused and logged.
    bool SetTriangles(const std::vector<int>& triangles, int submesh = 0);
    std::vector<int> GetTriangles(int submesh = 0) const;
    // All submeshes' triangles, in submesh order.
    std::vector<int> Triangles() const;
    int IndexCount(int submesh) const;
    // A submesh's indices as they are kept (no copy); empty for a submesh the mesh does not have.
    std::span<const std::uint32_t> SubMeshIndices(int submesh) const;

    const Bounds& GetBounds() const { return bounds; }
    void RecalculateBounds();
    // Smooth normals: each vertex gets the normalised sum of its triangles' (area-weighted) face normals.
    void RecalculateNormals();

    // A blend shape step: positions become from + (to - from) * weight and normals to * weight +
    // from * (1 - weight) (not normalised again), written in place so a steady blend allocates nothing.
    // Normals are blended only when both meshes have them. Both meshes must have this mesh's vertex
    // count; otherwise nothing changes and false is returned (logged).
    bool SetBlend(const Mesh& from, const Mesh& to, float weight);

    // Geometry rewritten every frame (particles) is written in place into these streams and then
    // committed: nothing is copied or checked, so every attribute stream must be empty or as long as
    // the vertices and every index below their count. Capacity stays, so a steady frame allocates
    // nothing. The streams are those of submesh 0, the only one such a mesh has.
    struct Streams {
        std::vector<glm::vec3>& vertices;
        std::vector<glm::vec3>& normals;
        std::vector<glm::vec2>& uv;
        std::vector<glm::vec4>& colors;
        std::vector<std::uint32_t>& indices;
    };
    Streams EditStreams();
    void CommitStreams(const Bounds& newBounds, bool indicesChanged);

    // Uploads what changed and binds the vertex array; false when there is nothing to draw or no device.
    bool Bind();
    // First index (in indices) and index count of a submesh inside the shared index buffer.
    std::uint32_t SubMeshFirstIndex(int submesh) const;

private:
    void ReleaseGpu();
    bool Upload();

    std::string name;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec4> colors;
    std::vector<std::vector<std::uint32_t>> submeshes{1};
    Bounds bounds;

    bool vertexDirty = true;
    bool indexDirty = true;
    std::uint64_t gpuGeneration = 0;
    unsigned int vao = 0;
    unsigned int vbo = 0;
    unsigned int ibo = 0;
    std::size_t vboBytes = 0;
    std::size_t iboBytes = 0;
    GpuMemory::Allocation gpuMemory{GpuMemory::Kind::Buffer};
    std::vector<float> interleaved;         // staging, kept to avoid allocating when vertices move
    std::vector<std::uint32_t> allIndices;  // staging
    std::vector<std::uint32_t> firstIndex;
};

} // namespace engine
