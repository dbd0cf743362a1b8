/*
 * Update answers the key press and gives each copy a routine of its own, so several copies can
 * wait out their time side by side.
 */
#include "app/scenes/motions/Test.h"

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace app {

void Test::Update() {
    if (!testObject || !engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
    using engine::Random;
    // The ranges are drawn as integers, so copies land on whole-number coordinates such as (-7, 4,
    // 12).
    const float x = static_cast<float>(Random::Range(-20, 20));
    const float y = static_cast<float>(Random::Range(-15, 15));
    const float z = static_cast<float>(Random::Range(0, 30));
    engine::SceneObject* copy = engine::Object::Instantiate(*testObject);
    copy->GetTransform().SetPosition({x, y, z});
    StartRoutine(RemoveLater(copy));
}

// Holds a Ref across the wait, as the copy may be destroyed before it ends; Get then gives null
// and nothing is left to remove.
engine::Routine Test::RemoveLater(engine::Ref<engine::SceneObject> copy) {
    co_await engine::WaitForSeconds(LIFETIME);
    if (engine::SceneObject* o = copy.Get()) engine::Object::Destroy(o);
}

PELLAR_COMPONENT(Test) { t.Field("testObject", &Test::testObject); }

}  // namespace app
