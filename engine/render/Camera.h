#pragma once
// An orthographic camera: orthographicSize is half the view height in world units.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0.55f, 0.8f, 0.95f, 1};

    // The enabled camera on an active object tagged "MainCamera", first created first. Kept
    // between changes of the scene (Engine::structureVersion), so asking costs nothing per draw.
    static Camera* main();

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    float pixelsPerUnit() const;
    // Half extents of the view in world units.
    Vec2 halfExtents() const;
};

}  // namespace engine
