/*
 * Scales the sprite's own size by its object's lossy scale, using absolute values so mirroring
 * never gives negatives.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Object.h"

namespace engine {

Vec2 SpriteRenderer::worldSize() const {
    if (!sprite) return {};
    Vec2 s = sprite->size();
    Vec3 scale = transform().lossyScale();
    return {s.x * std::fabs(scale.x), s.y * std::fabs(scale.y)};
}

}  // namespace engine
