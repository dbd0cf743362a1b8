/*
 * Lays out a canvas's object tree and turns it into a draw list. Rebuild picks the scale, then
 * Walk goes down from the root, placing parents before children and listing graphics with the
 * clip, alpha and press flags they inherit, and BuildDrawList culls, layers and sorts that list.
 * Canvases share a static list of the enabled ones, which is also what pointer raycasts go
 * through. Each layout is stamped with its frame and parts version, and those stamps decide
 * whether it is stale.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

PELLAR_COMPONENT(Canvas) { t.Field("sortingOrder", &Canvas::sortingOrder); }

Canvas::Canvas() {
    elements.reserve(64);
    visible.reserve(64);
}
Canvas::Canvas(const Canvas& o) : Behaviour(o), sortingOrder(o.sortingOrder) {}
Canvas::~Canvas() {
    // The shared list holds plain pointers, so a canvas must be out of it before it is gone.
    auto it = std::find(enabled.begin(), enabled.end(), this);
    if (it != enabled.end()) enabled.erase(it);
}

const std::vector<Canvas*>& Canvas::AllEnabled() { return enabled; }

void Canvas::OnEnable() {
    // upper_bound lands after equal orders: a canvas of order 1 joining 0, 1, 2 goes just before
    // the 2.
    auto at = std::upper_bound(enabled.begin(), enabled.end(), sortingOrder,
                               [](int order, const Canvas* c) { return order < c->sortingOrder; });
    enabled.insert(at, this);
    // A negative frame counts as stale both in RebuildAll and in EnsureFresh.
    builtFrame = -1;
}

void Canvas::OnDisable() {
    auto it = std::find(enabled.begin(), enabled.end(), this);
    if (it != enabled.end()) enabled.erase(it);
    // The elements point at graphics without owning them, so none are kept while the canvas is
    // off.
    elements.clear();
    drawList.Clear();
}

void Canvas::OnPreRender() { Rebuild(); }

void Canvas::RebuildAll(bool force) {
    for (Canvas* c : enabled) {
        if (force || c->builtFrame != Time::FrameCount() || c->builtParts != RectTransform::PartsVersion()) c->Rebuild();
    }
}

void Canvas::EnsureFresh() {
    // The frame is not compared here: a raycast during Update works on the previous frame's layout
    // unless parts have changed.
    if (builtParts != RectTransform::PartsVersion() || builtFrame < 0) Rebuild();
}

void Canvas::Rebuild() {
    SceneObject* root = GetSceneObject();
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    const CanvasScaler* scaler = root ? root->GetComponent<CanvasScaler>() : nullptr;
    scale = scaler ? scaler->ScaleFactor(w, h) : 1.0f;
    elements.clear();
    if (root) {
        // The layout area is in canvas units, the clip in pixels. A 720x1280 screen at scale 2/3
        // gives an area of 1080x1920.
        const Rect area{0, 0, w / scale, h / scale};
        Walk(*root, area, {0, 0, w, h}, false, 1.0f, true, true, true);
    }
    BuildDrawList();
    builtFrame = Time::FrameCount();
    builtParts = RectTransform::PartsVersion();
}

void Canvas::Walk(SceneObject& o, const Rect& parent, const Rect& clipIn, bool clippedIn, float alphaIn, bool blocksIn,
                  bool interactableIn, bool isRoot) {
    // Returning here leaves out the whole subtree, so it neither draws nor takes presses.
    if (!o.ActiveInHierarchy()) return;
    Rect rect = parent, clip = clipIn;
    bool clipped = clippedIn, blocks = blocksIn, interactable = interactableIn;
    float alpha = alphaIn;
    if (auto* rt = o.GetComponent<RectTransform>()) {
        const UiParts& p = rt->Parts();
        if (isRoot) {
            rt->Assign(parent, scale);
        } else {
            if (p.sizeFitter) {
                for (int axis = 0; axis < 2; ++axis) {
                    if (p.sizeFitter->Fit(axis) != FitMode::PreferredSize) continue;
                    const float other = axis == 0 ? rt->CanvasRect().height : rt->CanvasRect().width;
                    rt->SetSizeWithCurrentAnchors(axis, LayoutGroup::PreferredOf(*rt, axis, scale, other), parent);
                    if (axis == 0) rt->Compute(parent, scale);  // the height of wrapped text needs the new width
                }
            }
            rt->Compute(parent, scale);
            // The ratio comes after the content fit and works from the rectangle just computed, so
            // it has the last word on size.
            if (p.aspectFitter && p.aspectFitter->Apply(*rt, parent)) rt->Compute(parent, scale);
        }
        rect = rt->CanvasRect();
        // Must come before the children are walked, so that their rectangles are computed from the
        // arranged values.
        if (p.layout && p.layout->Enabled()) p.layout->Arrange(rect, scale);
        if (p.group) {
            alpha *= p.group->Alpha();
            blocks = blocks && p.group->BlocksRaycasts();
            interactable = interactable && p.group->Interactable();
        }
        const bool masking = p.mask && p.mask->Enabled();
        const Rect screen = rt->ScreenRect();
        if (p.graphic && p.graphic->IsActiveAndEnabled()) {
            const bool hidden = masking && !p.mask->ShowMaskGraphic();
            // A mask whose graphic is hidden is still listed, with alpha 0: BuildDrawList skips
            // it, but it can still take presses.
            elements.push_back({p.graphic, screen, clip, clipped, hidden ? 0.0f : alpha, blocks, interactable});
        }
        // Narrowed after the mask's own graphic was listed, so that graphic is under the outer
        // clip and only the children are under this one.
        if (masking) {
            clip = clipped ? clip.Intersect(screen) : screen;
            clipped = true;
        }
    }
    // An object without a RectTransform hands its parent's rectangle and clip through unchanged.
    // Listing parents before children gives the drawing order.
    for (const auto& child : o.Children()) Walk(*child, rect, clip, clipped, alpha, blocks, interactable, false);
}

void Canvas::BuildDrawList() {
    drawList.Clear();
    visible.clear();
    const Rect screenArea{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    static std::vector<Rect> bounds;  // per visible entry; kept between frames
    bounds.clear();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        CanvasElement& e = elements[i];
        if (e.alpha <= 0.0f || e.graphic->Alpha() <= 0.0f) continue;
        const auto& quads = e.graphic->Geometry(e.screen.Size(), scale);
        if (quads.empty()) continue;
        Rect b = e.graphic->GeometryBounds();
        // Rounded just like the drawing origin below, so the bounds tested are where the quads
        // will land.
        b.x += std::round(e.screen.x);
        b.y += std::round(e.screen.y);
        if (!b.Overlaps(e.clipped ? e.clip : screenArea)) continue;  // scrolled out of view, or off screen
        const int element = static_cast<int>(i);
        Texture* texture = e.graphic->MainTexture();
        // Depth: one more than the deepest earlier element it overlaps that draws differently, the same
        // as one that draws alike; equal depths draw in any order, so they are grouped by texture.
        int depth = 0;
        // If B overlaps A and has another texture, A gets depth 0 and B depth 1. A later C with
        // A's texture gets 0 when it touches neither, and so can join A's batch, but 2 when it
        // overlaps B.
        for (std::size_t k = 0; k < visible.size(); ++k) {
            if (!bounds[k].Overlaps(b)) continue;
            const CanvasElement& o = elements[static_cast<std::size_t>(visible[k].element)];
            const bool alike = visible[k].texture == texture && o.clipped == e.clipped && (!e.clipped || o.clip == e.clip);
            depth = std::max(depth, visible[k].depth + (alike ? 0 : 1));
        }
        visible.push_back({element, depth, texture});
        bounds.push_back(b);
    }
    // Depth comes first because it keeps overlapping elements in order. Texture and clip then
    // bring batch partners together, and the element index settles ties so the order is the same
    // each time. From here on bounds no longer lines up with visible.
    std::sort(visible.begin(), visible.end(), [this](const Visible& a, const Visible& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        if (a.texture != b.texture) return std::less<const Texture*>()(a.texture, b.texture);
        const CanvasElement& ea = elements[static_cast<std::size_t>(a.element)];
        const CanvasElement& eb = elements[static_cast<std::size_t>(b.element)];
        if (ea.clip.y != eb.clip.y) return ea.clip.y < eb.clip.y;
        if (ea.clip.x != eb.clip.x) return ea.clip.x < eb.clip.x;
        return a.element < b.element;
    });
    for (const Visible& v : visible) {
        const CanvasElement& e = elements[static_cast<std::size_t>(v.element)];
        const auto& quads = e.graphic->Geometry(e.screen.Size(), scale);
        const Vector2 origin(std::round(e.screen.x), std::round(e.screen.y));
        drawList.Add(v.texture, e.clipped ? &e.clip : nullptr, quads.data(), quads.size(), origin, e.alpha);
    }
}

}  // namespace engine::ui
