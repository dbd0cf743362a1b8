/*
 * Builds a Bullet shape from a mesh, either as a convex hull or as the triangles themselves. The
 * scale is baked into the vertices, sign included, so a new scale needs a new shape and a negative
 * one mirrors the mesh. A missing mesh or one without vertices gives an empty shape and a warning,
 * so the collider can still join the world.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {

PELLAR_COMPONENT(MeshCollider) {
    t.Field<bool>("isTrigger", &MeshCollider::isTrigger);
    t.Field("sharedMesh", &MeshCollider::mesh);
    t.Field("convex", &MeshCollider::convex);
}

namespace {
// The triangles must outlive the shape that points into them: they are built first and go last.
struct TriangleStore {
    std::unique_ptr<btTriangleMesh> triangles = std::make_unique<btTriangleMesh>();
};
// The store is a base class, not a member, because members are built after the bases and the
// Bullet constructor already reads the triangles to build its tree.
class OwnedTriangleShape : private TriangleStore, public btBvhTriangleMeshShape {
public:
    explicit OwnedTriangleShape(std::unique_ptr<btTriangleMesh> t)
        : TriangleStore{std::move(t)}, btBvhTriangleMeshShape(TriangleStore::triangles.get(), true) {}
};
}  // namespace

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> m) {
    mesh = std::move(m);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool on) {
    convex = on;
    ShapeChanged();
}

void MeshCollider::OnEnable() {
    if (!mesh)
        if (MeshFilter* filter = GetComponent<MeshFilter>()) mesh = filter->SharedMesh();
    // This call builds the shape, so the mesh must be found before it. The mesh taken from the
    // filter is kept for later enables.
    Collider::OnEnable();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const Vector3& scale) const {
    if (!mesh || mesh->VertexCount() == 0) {
        Log::Warning("MeshCollider has no mesh; it collides with nothing", GetSceneObject());
        return std::make_unique<btEmptyShape>();
    }
    const auto& vertices = mesh->Vertices();
    if (convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vector3& v : vertices) hull->addPoint(ToBullet(v * scale), false);
        // The points were added with false, which puts off the box update; it is done once here
        // instead of once per vertex.
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        return hull;
    }
    const std::vector<int> indices = mesh->Triangles();
    if (indices.empty()) {
        Log::Warning("MeshCollider's mesh has no triangles; it collides with nothing", GetSceneObject());
        return std::make_unique<btEmptyShape>();
    }
    auto triangles = std::make_unique<btTriangleMesh>();
    // Indices left over after the last full triple are ignored: 7 indices make two triangles.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        triangles->addTriangle(ToBullet(vertices[static_cast<std::size_t>(indices[i])] * scale),
                               ToBullet(vertices[static_cast<std::size_t>(indices[i + 1])] * scale),
                               ToBullet(vertices[static_cast<std::size_t>(indices[i + 2])] * scale));
    }
    return std::make_unique<OwnedTriangleShape>(std::move(triangles));
}

}  // namespace engine
