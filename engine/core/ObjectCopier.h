#pragma once
#include <memory>

#include "engine/core/ComponentRegistry.h"

namespace engine {

class SceneObject;

// Deep copies of object hierarchies (Instantiate): objects, transforms and components, with every
// reference that pointed inside the original pointed at the copy; references outside stay.
class ObjectCopier {
public:
    static std::unique_ptr<SceneObject> Copy(const SceneObject& original);

private:
    static std::unique_ptr<SceneObject> CopyNode(const SceneObject& original, IdRemap& map);
};

}  // namespace engine
