/*
 * Collects the fish below the area, works out the box they may swim in and hands each one a
 * reference to the area. From then on the fish call back for random targets and read the shared
 * speeds.
 */
#include "app/scenes/fish/FishArea.h"

#include "app/scenes/fish/Fish.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace app {

PELLAR_COMPONENT(FishArea) {
    t.Field("speed", &FishArea::speed);
    t.Field("rotationSpeed", &FishArea::rotationSpeed);
    t.Field("raycastDistance", &FishArea::raycastDistance);
}

void FishArea::Start() {
    fishes.clear();
    GetSceneObject()->GetComponentsInChildren<Fish>(fishes);
    collider = GetComponent<engine::BoxCollider>();
    if (collider) {
        // The limits are in the area's local space: centre 0 and size 4 give -2 to 2.
        center = collider->Center();
        max = center + collider->Size() * 0.5f;
        min = center - collider->Size() * 0.5f;
    } else {
        engine::Log::Warning("FishArea " + GetSceneObject()->name +
                             " has no box collider: its fish swim around the area's origin only");
        center = min = max = engine::Vector3(0.0f);
    }
    // Must follow the limits above, because Initialize already asks for a random point.
    for (Fish* f : fishes) f->Initialize(this);
}

void FishArea::UpdateFishes() {
    for (Fish* f : fishes) f->Move();
}

engine::Vector3 FishArea::GetRandomPoint() const {
    const float x = engine::Random::Range(min.x, max.x);
    const float y = engine::Random::Range(min.y, max.y);
    const float z = engine::Random::Range(min.z, max.z);
    // Converting at each call lets targets follow an area that is moved, turned or scaled.
    return GetTransform().TransformPoint({x, y, z});
}

}  // namespace app
