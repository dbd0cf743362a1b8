#pragma once
// Building UI hierarchies in code for the toolkit's tests: a canvas scaled from 1080x1920, elements
// placed by anchors, and the test engine's screen size.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// The test engine's screen for one test (the engine's own context: nothing to restore).
class ScreenSize {
public:
    ScreenSize(int w, int h) { engine::Screen::SetSize(w, h); }
};

inline engine::ui::RectTransform* Place(engine::SceneObject* o, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                        engine::Vector2 position, engine::Vector2 size,
                                        engine::Vector2 pivot = {0.5f, 0.5f}) {
    auto* rt = o->GetComponent<engine::ui::RectTransform>();
    if (!rt) rt = o->AddComponent<engine::ui::RectTransform>();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

// A new element under parent with a rectangle.
inline engine::SceneObject* Element(engine::SceneObject* parent, const std::string& name, engine::Vector2 anchorMin,
                                    engine::Vector2 anchorMax, engine::Vector2 position, engine::Vector2 size,
                                    engine::Vector2 pivot = {0.5f, 0.5f}) {
    engine::SceneObject* o = engine::SceneObject::Create(name, parent);
    Place(o, anchorMin, anchorMax, position, size, pivot);
    return o;
}

// An element filling its parent.
inline engine::SceneObject* Fill(engine::SceneObject* parent, const std::string& name) {
    return Element(parent, name, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

// A root canvas scaled from the portrait reference, with an event system beside it.
inline engine::SceneObject* MakeCanvas(float match = 0.0f, bool eventSystem = true) {
    if (eventSystem) engine::SceneObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    engine::SceneObject* c = engine::SceneObject::Create("Canvas");
    c->AddComponent<engine::ui::RectTransform>();
    c->AddComponent<engine::ui::Canvas>();
    c->AddComponent<engine::ui::CanvasScaler>()->SetMatchWidthOrHeight(match);
    return c;
}

inline engine::ui::Image* AddImage(engine::SceneObject* o, engine::Color color = engine::Color::White()) {
    auto* image = o->AddComponent<engine::ui::Image>();
    image->SetColor(color);
    return image;
}

}  // namespace uitest
