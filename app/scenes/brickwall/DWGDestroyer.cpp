#include "app/scenes/brickwall/DWGDestroyer.h"

#include <array>
#include <span>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace app {

PELLAR_COMPONENT(DWGDestroyer) {
    t.Field("radius", &DWGDestroyer::radius);
    t.Field("force", &DWGDestroyer::force);
}

void DWGDestroyer::OnCollisionEnter(const engine::Collision&) {
    ExplodeForce();
    // At once: a second contact in the same step finds it off and does not blast again.
    SetEnabled(false);
}

void DWGDestroyer::ExplodeForce() {
    const engine::Vector3 centre = GetTransform().Position();
    // On the stack, as many as the allocating query keeps: a blast allocates nothing.
    std::array<engine::Collider*, 64> found{};
    const int count = engine::Physics::OverlapSphereNonAlloc(centre, radius, found);
    for (engine::Collider* hit : std::span(found).first(static_cast<std::size_t>(count))) {
        engine::SceneObject* o = hit->GetSceneObject();
        if (!o->CompareTag(DESTRUCTIBLE_TAG)) continue;
        engine::Rigidbody* body = o->GetComponent<engine::Rigidbody>();
        if (!body) continue;
        body->SetIsKinematic(false);
        body->AddExplosionForce(force, centre, radius);
    }
}

}  // namespace app
