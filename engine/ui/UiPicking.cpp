/*
 * Finds which UI object gets a press by flattening each canvas into drawing order and walking the
 * result backwards, so what is drawn last is tested first. PickUi lays out the canvases
 * beforehand, so that hits are tested against current rectangles, and then passes the first hit to
 * its nearest enabled button. UiScreenPosition lays out its own canvas for the same reason.
 */
#include "engine/ui/UiPicking.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace engine {
namespace {
void Collect(Object* o, std::vector<Object*>& out) {
    // An inactive object drops its whole subtree, so the children need no check of their
    // ancestors.
    if (!o->activeSelf()) return;
    out.push_back(o);
    for (Object* c : o->children()) Collect(c, out);
}

bool TakesPresses(const Object& o) {
    if (auto* b = o.GetComponent<Button>(); b && b->enabled()) return true;
    for (UIImage* img : o.GetComponents<UIImage>())
        if (img->enabled() && img->raycastTarget) return true;
    for (Text* t : o.GetComponents<Text>())
        if (t->enabled() && t->raycastTarget) return true;
    return false;
}

Object* ButtonAbove(Object* hit, const Object* canvasObject) {
    for (Object* o = hit; o; o = o->parent()) {
        if (auto* b = o->GetComponent<Button>(); b && b->enabled()) return o;
        // The canvas object itself is tested for a button before the climb stops; with none found,
        // the hit object keeps the press.
        if (o == canvasObject) break;
    }
    return hit;
}
}  // namespace

void LayoutCanvases() {
    for (Canvas* c : Canvas::InDrawOrder()) c->Layout();
}

std::vector<Object*> UiObjectsInDrawOrder(Canvas& canvas) {
    std::vector<Object*> out;
    if (canvas.gameObject().activeInHierarchy()) Collect(&canvas.gameObject(), out);
    return out;
}

Object* PickUi(Vec2 screen) {
    std::vector<Canvas*> canvases = Canvas::InDrawOrder();
    for (Canvas* c : canvases) c->Layout();
    for (auto ci = canvases.rbegin(); ci != canvases.rend(); ++ci) {
        std::vector<Object*> objects = UiObjectsInDrawOrder(**ci);
        for (auto oi = objects.rbegin(); oi != objects.rend(); ++oi) {
            Object* o = *oi;
            if (!TakesPresses(*o)) continue;
            auto* rt = o->GetComponent<RectTransform>();
            if (rt && rt->ContainsScreenPoint(screen)) return ButtonAbove(o, &(*ci)->gameObject());
        }
    }
    return nullptr;
}

std::optional<Vec2> UiScreenPosition(Object& object) {
    auto* rt = object.GetComponent<RectTransform>();
    if (!rt || !object.activeInHierarchy()) return std::nullopt;
    Canvas* c = rt->canvas();
    if (!c || !c->enabled()) return std::nullopt;
    c->Layout();
    auto corners = rt->ScreenCorners();
    // Corners 0 and 2 are used as diagonal opposites: (100, 40) and (300, 120) give (200, 80).
    return Vec2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
}

void InstallUiPicker(Engine& engine) {
    engine.uiPicker = [](Vec2 screen) { return PickUi(screen); };
}

}  // namespace engine
