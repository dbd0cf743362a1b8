/*
 * Start enables the collider first and then destroys only this component, leaving the brick itself
 * in place.
 */
#include "app/scenes/brickwall/DWGColliderEnabler.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/physics/Collider.h"

namespace app {

PELLAR_COMPONENT(DWGColliderEnabler) {}

void DWGColliderEnabler::Start() {
    engine::Collider* collider = GetComponent<engine::Collider>();
    if (!collider) return;
    collider->SetEnabled(true);
    engine::Object::Destroy(this);
}

}  // namespace app
