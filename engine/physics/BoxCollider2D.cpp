/*
 * Tests whether a world point falls in a box whose size is the explicit one, else the sprite's,
 * else 1 by 1.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

Vec2 BoxCollider2D::size() const {
    if (sizeSet_) return size_;
    if (auto* sr = GetComponent<SpriteRenderer>(); sr && sr->sprite) return sr->sprite->size();
    return size_;
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    // In local space even a rotated box is axis-aligned; points on its edge count as inside.
    Vec3 local = transform().InverseTransformPoint(Vec3(world));
    Vec2 half = size() * 0.5f;
    return std::fabs(local.x - offset.x) <= half.x && std::fabs(local.y - offset.y) <= half.y;
}

}  // namespace engine
