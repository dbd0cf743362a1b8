/*
 * Pans and zooms its object from the pointer and the wheel, once per frame after the updates. The
 * tilt is set once in Start; the pans then go along world axes, so the tilt does not bend them,
 * while the zoom goes along the object's own tilted view.
 */
#include "app/scenes/characters/CameraControl.h"

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"

namespace app {

void CameraControl::Start() { GetTransform().SetRotation(engine::Quat::Euler(40.0f, 0.0f, 0.0f)); }

void CameraControl::LateUpdate() {
    using engine::Input;
    engine::Transform& t = GetTransform();
    const engine::Vector2 m = Input::MousePosition();
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    const engine::Vector3 p = t.Position();
    // The bound is tested before the step, which is camSpeed units per frame, so a pan can end one
    // step outside: from z = -25 a step of 0.5 gives -25.5, and the next is refused.
    if (m.y <= EDGE && p.z >= MIN_Z) t.Translate({0, 0, -camSpeed}, engine::Space::World);
    if (m.y >= h - EDGE && p.z <= MAX_Z) t.Translate({0, 0, camSpeed}, engine::Space::World);
    if (m.x <= EDGE && p.x >= MIN_X) t.Translate({-camSpeed, 0, 0}, engine::Space::World);
    if (m.x >= w - EDGE && p.x <= MAX_X) t.Translate({camSpeed, 0, 0}, engine::Space::World);

    const float scroll = Input::GetAxis("Mouse ScrollWheel");
    const engine::Camera* cam = engine::Camera::Main();
    const float height = cam ? cam->GetTransform().Position().y : t.Position().y;
    // Each direction has its own limit, so at either end of the height range the wheel still works
    // the other way. A scroll of 0.1 moves 1 unit along the view.
    if ((scroll < 0.0f && height <= HIGHEST) || (scroll > 0.0f && height >= LOWEST))
        t.Translate({0, 0, scroll * SCROLL_STEP}, engine::Space::Self);
}

PELLAR_COMPONENT(CameraControl) { t.Field("camSpeed", &CameraControl::camSpeed); }

}  // namespace app
