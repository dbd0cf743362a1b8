#pragma once
#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

class Mesh;

// A mesh as a collision shape: its convex hull when convex is set (what a moving body needs), else
// the triangles themselves, which only static colliders and kinematic bodies may use. Without a mesh
// of its own it takes the one of the MeshFilter on its object when it joins the world.
class MeshCollider : public Collider {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> m);
    bool Convex() const { return convex; }
    void SetConvex(bool on);
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

protected:
    void OnEnable() override;

private:
    PELLAR_FIELDS_FRIEND(MeshCollider);
    std::shared_ptr<Mesh> mesh;
    bool convex = false;
};

}  // namespace engine
