/*
 * Forwards transform and name to the owner, which must be set; a copy keeps the hook mask but no
 * owner.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace engine {

Component::Component(const Component& other) : Object(other), hooks(other.hooks) {}

Transform& Component::GetTransform() const { return owner->GetTransform(); }

const std::string& Component::Name() const { return owner->name; }

}  // namespace engine
