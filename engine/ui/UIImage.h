#pragma once
// A picture filling its RectTransform's rectangle, tinted by colour; without a sprite, a plain
// rectangle of that colour. Sliced, the sprite's border stays unstretched at the corners (its
// pixels count as canvas units at 100 pixels per unit). Only the left fillAmount of the image
// shows (progress bars).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced };

class UIImage : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    Color color{1, 1, 1, 1};
    bool preserveAspect = false;   // fit the picture inside the rectangle, keeping its proportions
    bool raycastTarget = true;     // stops pointer presses, so the world behind does not get them
    float fillAmount = 1;          // 0..1, from the left
};

}  // namespace engine
