#pragma once
// A box in the plane: the pointer box of a piece or button, and the shape of a 2D body.
// Without an explicit size it covers the object's sprite.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class BoxCollider2D : public Component {
public:
    bool isTrigger = false;
    Vec2 offset{};

    Vec2 size() const;
    void size(Vec2 s) { size_ = s; sizeSet_ = true; }
    // Whether a world point lies inside the box (with the object's position, rotation and scale).
    bool OverlapPoint(Vec2 world) const;

private:
    Vec2 size_{1, 1};
    bool sizeSet_ = false;
};

}  // namespace engine
