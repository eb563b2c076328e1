#pragma once
// A picture drawn in the world: pixels plus how many of them make one world unit.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/io/Image.h"

namespace engine {

// Edges of a picture, in its pixels, that a sliced UI image keeps unstretched (rounded corners).
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

struct Sprite {
    std::shared_ptr<const Image> image;
    std::string path;             // where it came from, for texture caching and debugging
    float pixelsPerUnit = 100.0f;
    Vec2 pivot{0.5f, 0.5f};       // fraction of the picture at the object's position
    SpriteBorder border;          // for sliced UI images

    Vec2 size() const {
        if (!image) return {};
        return {image->width / pixelsPerUnit, image->height / pixelsPerUnit};
    }
    static std::shared_ptr<Sprite> Make(std::shared_ptr<const Image> image, float pixelsPerUnit, std::string path = {}) {
        auto s = std::make_shared<Sprite>();
        s->image = std::move(image);
        s->pixelsPerUnit = pixelsPerUnit;
        s->path = std::move(path);
        return s;
    }
};

}  // namespace engine
