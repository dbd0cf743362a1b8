/*
 * Splits the glide into two steps: Update turns a key press into the picked viewpoint, and
 * LateUpdate moves the object toward it. Only the position follows the viewpoint; the rotation is
 * left alone.
 */
#include "app/scenes/characters/CameraControler.h"

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace app {

void CameraControler::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::Alpha1) && !views.empty()) curentView = views[0];
    if (Input::GetKeyDown(KeyCode::Alpha2) && views.size() > 1) curentView = views[1];
}

void CameraControler::LateUpdate() {
    const engine::SceneObject* view = curentView.Get();
    // Until a key has picked a viewpoint, the camera stays where it is.
    if (!view) return;
    engine::Transform& t = GetTransform();
    // Each frame closes a share of the remaining gap, so the glide slows as it nears: speed 2 and
    // a 0.02 s frame close 4%.
    t.SetPosition(engine::Mathf::Lerp(t.Position(), view->GetTransform().Position(),
                                      engine::Time::DeltaTime() * transitionSpeed));
}

PELLAR_COMPONENT(CameraControler) {
    t.Field("views", &CameraControler::views);
    t.Field("transitionSpeed", &CameraControler::transitionSpeed);
}

}  // namespace app
