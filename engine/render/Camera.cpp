/*
 * Finds the scene's main camera and converts between screen pixels and world units. Both
 * conversions go through pixelsPerUnit and put the camera's position at the middle of the screen,
 * so each undoes the other in x and y, while z comes back as 0.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"

namespace engine {

Camera* Camera::main() {
    // Every drawn element asks; the scene is searched again only once it changed.
    static std::uint64_t seen = 0;
    static Camera* found = nullptr;
    if (seen == Engine::structureVersion()) return found;
    found = nullptr;
    for (Object* o : Engine::Current().FindAllWithTag("MainCamera")) {
        for (Camera* c : o->GetComponents<Camera>())
            if (c->enabled()) {
                found = c;
                break;
            }
        if (found) break;
    }
    seen = Engine::structureVersion();
    return found;
}

// The view is 2 * orthographicSize units high: at size 5 on a screen 1000 pixels high, one unit
// covers 100 pixels.
float Camera::pixelsPerUnit() const { return Screen::height() / (2.0f * orthographicSize); }

Vec2 Camera::halfExtents() const {
    float h = orthographicSize;
    return {h * Screen::width() / static_cast<float>(Screen::height()), h};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    float ppu = pixelsPerUnit();
    Vec3 c = transform().position();
    return {c.x + (screen.x - Screen::width() * 0.5f) / ppu, c.y + (screen.y - Screen::height() * 0.5f) / ppu, 0};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    float ppu = pixelsPerUnit();
    Vec3 c = transform().position();
    return {(world.x - c.x) * ppu + Screen::width() * 0.5f, (world.y - c.y) * ppu + Screen::height() * 0.5f, 0};
}

}  // namespace engine
