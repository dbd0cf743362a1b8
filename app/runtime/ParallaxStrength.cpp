/*
 * Finds the motion components under every scene root and writes one strength to them all.
 * Components added later keep their own value until the next call.
 */
#include "app/runtime/ParallaxStrength.h"

#include <vector>

#include "app/runtime/GyroscopeRotation.h"
#include "app/runtime/ProjectionGyroscope.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace app {

int ParallaxStrength::Apply(engine::Scene& scene, float scale) {
    std::vector<ProjectionGyroscope*> movers;
    std::vector<GyroscopeRotation*> rotators;
    for (const auto& root : scene.Roots()) {
        root->GetComponentsInChildren<ProjectionGyroscope>(movers, true);
        root->GetComponentsInChildren<GyroscopeRotation>(rotators, true);
    }
    // The value is passed on unclamped; GyroscopeRotation limits it to 0..1 when it uses it.
    for (ProjectionGyroscope* mover : movers) mover->ParallaxScale = scale;
    for (GyroscopeRotation* rotator : rotators) rotator->ParallaxScale = scale;
    return static_cast<int>(movers.size() + rotators.size());
}

}  // namespace app
