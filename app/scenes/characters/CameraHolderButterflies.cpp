/*
 * Holds the orbit as two angles and a distance, which Place turns into a position and rotation.
 * LateUpdate changes them from the mouse and the wheel, while OnGUI's buttons go through Counter,
 * which owns the single live effect copy. Start must run first, since it takes the angles from the
 * object's rotation and shows the first effect.
 */
#include "app/scenes/characters/CameraHolderButterflies.h"

#include "engine/core/Cursor.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/ui/GUI.h"

namespace app {

// Only one turn is taken off or added before clamping: with limits -20 and 80, 370 becomes 10,
// while 100 becomes 80.
float CameraHolderButterflies::ClampAngle(float a, float min, float max) {
    if (a < -360.0f) a += 360.0f;
    if (a > 360.0f) a -= 360.0f;
    return engine::Mathf::Clamp(a, min, max);
}

void CameraHolderButterflies::Start() {
    const float dpi = engine::Screen::Dpi();
    // Scales the buttons and the panel alike: 300 dpi gives 1.5, so a 110-wide button is 165
    // pixels, and screens below 200 dpi keep 1.
    windowDpi = dpi >= 200.0f ? dpi / 200.0f : 1.0f;
    const engine::Vector3 e = GetTransform().EulerAngles();
    // The names cross over: x is the turn about the vertical axis, y the tilt.
    x = e.y;
    y = e.x;
    prevDistance = currDistance;
    Counter(0);
}

void CameraHolderButterflies::Counter(int n) {
    if (Templates.empty()) return;
    const int count = static_cast<int>(Templates.size());
    templateIndex += n;
    // With 3 templates, stepping on from 2 gives 0 and stepping back from 0 gives 2. An n of 0
    // keeps the index and just replaces the copy.
    if (templateIndex >= count) templateIndex = 0;
    if (templateIndex < 0) templateIndex = count - 1;
    if (engine::SceneObject* old = instance.Get()) engine::Object::Destroy(old);
    const auto& chosen = Templates[static_cast<std::size_t>(templateIndex)];
    // An empty slot in the list shows nothing, but still counts as a step.
    instance = chosen ? engine::Object::Instantiate(*chosen) : nullptr;
}

void CameraHolderButterflies::OnGUI() {
    using engine::ui::GUI;
    using engine::ui::Rect;
    const float s = windowDpi;
    if (GUI::Button(Rect{5 * s, 5 * s, 110 * s, 35 * s}, "Next effect")) Counter(1);
    if (GUI::Button(Rect{5 * s, 45 * s, 110 * s, 35 * s}, "Previous effect")) Counter(-1);
    if (GUI::Button(Rect{5 * s, 85 * s, 110 * s, 35 * s}, "Play again")) Counter(0);
}

void CameraHolderButterflies::LateUpdate() {
    using engine::Input;
    // The floor is applied before the wheel step, so a distance of 1.8 lasts one frame and is then
    // raised to 2.
    if (currDistance < MIN_DISTANCE) currDistance = MIN_DISTANCE;
    currDistance -= Input::GetAxis("Mouse ScrollWheel") * 2.0f;

    const engine::Vector2 mouse = Input::MousePosition();
    // The panel is measured from the top-left; the pointer from the bottom-left.
    const bool overPanel = mouse.x < PANEL_WIDTH * windowDpi &&
                           static_cast<float>(engine::Screen::Height()) - mouse.y < PANEL_HEIGHT * windowDpi;
    const bool held = Input::GetMouseButton(0) || Input::GetMouseButton(1) || Input::GetMouseButton(2);
    if (held && !overPanel) {
        // Locking the hidden pointer lets a drag go on past the screen edge.
        engine::Cursor::SetVisible(false);
        engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
        x += Input::GetAxis("Mouse X") * xRotate * 0.02f;
        y -= Input::GetAxis("Mouse Y") * yRotate * 0.02f;
        y = ClampAngle(y, yMinLimit, yMaxLimit);
        Place();
    } else {
        engine::Cursor::SetVisible(true);
        engine::Cursor::SetLockState(engine::CursorLockMode::None);
        // Without a drag the camera is placed again only when the distance has changed, so an idle
        // frame leaves it alone.
        if (prevDistance != currDistance) Place();
    }
    prevDistance = currDistance;
}

void CameraHolderButterflies::Place() {
    const engine::Quaternion rotation = engine::Quat::Euler(y, x, 0.0f);
    const engine::SceneObject* holder = Holder.Get();
    const engine::Vector3 centre = holder ? holder->GetTransform().Position() : engine::Vector3(0.0f);
    // The camera sits currDistance back along its own view, so it faces the centre at every angle.
    // With no holder it orbits the world origin.
    GetTransform().SetPositionAndRotation(rotation * engine::Vector3(0.0f, 0.0f, -currDistance) + centre, rotation);
}

PELLAR_COMPONENT(CameraHolderButterflies) {
    t.Field("Holder", &CameraHolderButterflies::Holder);
    t.Field("currDistance", &CameraHolderButterflies::currDistance);
    t.Field("xRotate", &CameraHolderButterflies::xRotate);
    t.Field("yRotate", &CameraHolderButterflies::yRotate);
    t.Field("yMinLimit", &CameraHolderButterflies::yMinLimit);
    t.Field("yMaxLimit", &CameraHolderButterflies::yMaxLimit);
    t.Field("Templates", &CameraHolderButterflies::Templates);
}

}  // namespace app
