#pragma once
// Draws a sprite at its object's transform; higher sorting orders are drawn on top.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    int sortingOrder = 0;
    Color color{1, 1, 1, 1};
    bool flipX = false;

    // Size in world units after the object's scale.
    Vec2 worldSize() const;
};

}  // namespace engine
