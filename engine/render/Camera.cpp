/*
 * Maps between world units and screen pixels for an unturned orthographic view: both conversions
 * share one scale, pixelsPerUnit, and put the camera's position at the middle of the screen.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"

namespace engine {

Camera* Camera::main() {
    for (Object* o : Engine::Current().FindAllWithTag("MainCamera"))
        for (Camera* c : o->GetComponents<Camera>())
            if (c->enabled()) return c;
    return nullptr;
}

// Height alone sets the scale, so a wider screen shows more world sideways: 600 pixels high with
// size 5 gives 60 pixels per unit.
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
