/*
 * Derives an element's rectangle and local position from its anchors, pivot and size, reading
 * parent rectangles recursively up to the root canvas. Apply writes the position and remembers it
 * in written_; a later difference means outside code moved the Transform, and that shift is added
 * to the anchored position. Hit tests and screen corners go through the outermost canvas, or the
 * main camera when there is none.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
Canvas* RootCanvasOn(const Object& o) {
    Canvas* c = o.GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}
}  // namespace

// Includes an outside move that Apply has not absorbed yet: anchored x 3, written 10, now at 15
// reads as 8.
Vec2 RectTransform::anchoredPosition() const {
    Vec2 lp = transform().localPosition().xy();
    if (written_ && !(lp == *written_)) return anchoredPosition_ + (lp - *written_);
    return anchoredPosition_;
}

void RectTransform::anchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    anchoredSet_ = true;
    written_ = transform().localPosition().xy();  // nothing to take over: this value wins
    Apply();
}

// The fields are stored directly so that the one Apply, run by the last call, sees them all
// together.
void RectTransform::Set(Vec2 aMin, Vec2 aMax, Vec2 piv, Vec2 anchored, Vec2 size) {
    anchorMin_ = aMin;
    anchorMax_ = aMax;
    pivot_ = piv;
    sizeDelta_ = size;
    anchoredPosition(anchored);
}

// An empty rectangle makes the anchors count for nothing: the size is then sizeDelta alone.
Rect RectTransform::ParentRect() const {
    Object* p = gameObject().parent();
    if (!p) return {};
    if (auto* rt = p->GetComponent<RectTransform>()) return rt->rect();
    if (auto* c = p->GetComponent<Canvas>()) return c->rect();
    return {};
}

// Anchors 0 to 1 in a parent 400 wide with sizeDelta -20 give width 380; pivot 0.5 puts x at -190.
Rect RectTransform::rect() const {
    if (Canvas* c = RootCanvasOn(gameObject())) return c->rect();
    Rect pr = ParentRect();
    float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

// The pivot picks the point between the anchors: a span from -200 to 200 with pivot 0.25 gives
// -100.
Vec2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    Vec2 lo{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vec2 hi{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::Apply() {
    if (RootCanvasOn(gameObject())) return;  // the canvas places itself
    Vec3 lp = transform().localPosition();
    Vec2 reference = AnchorReference();
    if (written_) {
        if (!(lp.xy() == *written_)) anchoredPosition_ = anchoredPosition_ + (lp.xy() - *written_);
    } else if (!anchoredSet_) {
        anchoredPosition_ = lp.xy() - reference;  // placed through its Transform before it had a rectangle
    }
    Vec2 p = reference + anchoredPosition_;
    transform().localPosition(Vec3(p.x, p.y, lp.z));
    // Must be exactly the value just set, since the next Apply compares for equality.
    written_ = p;
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Object* o = &gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
    Rect r = rect();
    const Vec3 local[4] = {{r.x, r.y, 0}, {r.x, r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.y, 0}};
    Canvas* c = canvas();
    Camera* cam = c ? nullptr : Camera::main();
    std::array<Vec2, 4> out;
    for (int i = 0; i < 4; ++i) {
        Vec3 world = transform().TransformPoint(local[i]);
        out[static_cast<std::size_t>(i)] = c ? c->WorldToScreen(world) : cam ? cam->WorldToScreenPoint(world).xy() : world.xy();
    }
    return out;
}

Rect RectTransform::screenRect() const {
    const auto c = ScreenCorners();
    return Rect::Around(c.data(), c.size());
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec3 scale = transform().lossyScale();
    // A zero scale cannot be inverted, and such an element covers no area.
    if (scale.x == 0 || scale.y == 0) return false;
    Canvas* c = canvas();
    Camera* cam = c ? nullptr : Camera::main();
    Vec3 world = c ? c->ScreenToWorld(screen) : cam ? cam->ScreenToWorldPoint(Vec3(screen)) : Vec3(screen);
    // Testing in local space respects rotation, where screenRect's bounds would also take in the
    // empty corners.
    Vec3 local = transform().InverseTransformPoint(world);
    return rect().Contains(local.xy());
}

}  // namespace engine
