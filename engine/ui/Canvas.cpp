/*
 * Sizes a screen-covering UI surface, places it in the world and lays out the elements below it.
 * Layout takes the scale from scaleFactor and the position from the camera, or from the screen's
 * centre without one, then walks the object tree. Only outermost canvases do this work and appear
 * in the draw list.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {
void LayoutBelow(Object* o) {
    for (Object* child : o->children()) {
        // Parents are applied before their children, whose rectangles sit inside theirs. Objects
        // without a RectTransform are still descended through.
        if (auto* rt = child->GetComponent<RectTransform>()) rt->Apply();
        LayoutBelow(child);
    }
}
}  // namespace

// A 960x1080 window against 1920x1080 gives ratios 0.5 and 1: match 1 yields 1, match 0 yields
// 0.5, match 0.5 about 0.71.
float Canvas::scaleFactor() const {
    float sw = Screen::width() / std::max(1.0f, referenceResolution.x);
    float sh = Screen::height() / std::max(1.0f, referenceResolution.y);
    float m = Clamp01(matchWidthOrHeight);
    // Blended in log space, so 0.5 between a wide and a tall window treats both alike.
    return std::exp(std::log(sw) * (1 - m) + std::log(sh) * m);
}

Rect Canvas::rect() const {
    float s = scaleFactor();
    float w = Screen::width() / s, h = Screen::height() / s;
    return {-w * 0.5f, -h * 0.5f, w, h};
}

Camera* Canvas::camera() const {
    if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    if (Camera* c = worldCamera.get(); c && c->isActiveAndEnabled()) return c;
    return Camera::main();
}

bool Canvas::isRootCanvas() const {
    for (const Object* o = gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

Vec2 Canvas::WorldToScreen(Vec3 world) const {
    if (Camera* cam = camera()) return cam->WorldToScreenPoint(world).xy();
    return world.xy();
}

Vec3 Canvas::ScreenToWorld(Vec2 screen) const {
    if (Camera* cam = camera()) return cam->ScreenToWorldPoint(Vec3(screen));
    return Vec3(screen);
}

void Canvas::Layout() {
    if (!isRootCanvas()) return;  // a canvas inside another is laid out as part of it
    float s = scaleFactor();
    Vec3 position;
    float worldScale;
    if (Camera* cam = camera()) {
        Vec3 c = cam->transform().position();
        position = {c.x, c.y, transform().position().z};
        // World units per canvas unit: scale 1 at 100 pixels per world unit gives 0.01.
        worldScale = s / cam->pixelsPerUnit();
    } else {
        position = {Screen::width() * 0.5f, Screen::height() * 0.5f, 0};
        worldScale = s;
    }
    Transform& t = transform();
    t.position(position);
    t.rotation(0);
    Vec3 up = t.parent() ? t.parent()->lossyScale() : Vec3(1, 1, 1);
    // Divides out the parent's scale so the canvas ends at worldScale: 0.5 under a parent scaled 2
    // becomes 0.25. A zero parent scale is not divided by.
    t.localScale({up.x != 0 ? worldScale / up.x : worldScale, up.y != 0 ? worldScale / up.y : worldScale, 1});
    LayoutBelow(&gameObject());
}

std::vector<Canvas*> Canvas::InDrawOrder() {
    // Which canvases are there only changes with the scene; their order is read every time.
    static std::uint64_t seen = 0;
    static std::vector<Canvas*> roots;
    if (!Engine::HasCurrent()) return {};
    if (seen != Engine::structureVersion()) {
        roots.clear();
        for (Object* o : Engine::Current().AllObjects()) {
            if (!o->activeInHierarchy()) continue;
            for (Canvas* c : o->GetComponents<Canvas>())
                if (c->enabled() && c->isRootCanvas()) roots.push_back(c);
        }
        seen = Engine::structureVersion();
    }
    // Sorting a copy leaves the cached list in AllObjects order, which the stable sort then keeps
    // for equal sortingOrder.
    std::vector<Canvas*> out = roots;
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

}  // namespace engine
