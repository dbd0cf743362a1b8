#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldsFriend.h"

namespace engine {

class Mesh;

// The mesh an object's MeshRenderer draws. The shared mesh may be used by many objects; GetMesh()
// gives this object its own copy (made once) for code that changes the geometry.
class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> value);
    Mesh* GetMesh();
    bool HasOwnMesh() const { return ownMesh; }

private:
    PELLAR_FIELDS_FRIEND(MeshFilter);
    std::shared_ptr<Mesh> mesh;
    bool ownMesh = false;
};

} // namespace engine
