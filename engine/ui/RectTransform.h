#pragma once
// The rectangle of a UI element inside its parent's: anchors (fractions of the parent rectangle),
// a pivot (fraction of its own), the anchored position (pivot relative to the anchors' reference
// point) and sizeDelta (size beyond the anchors' span), all in canvas units.
// It drives the object's local position, so the element's Transform is its place in the world
// (Transform::position() of a UI element is where it shows); a Transform moved by game code is
// taken over into the anchored position at the next layout.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower left corner
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    bool operator==(const Rect&) const = default;
    // The smallest rectangle that holds the points (count > 0).
    static Rect Around(const Vec2* points, std::size_t count) {
        float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
        for (std::size_t i = 1; i < count; ++i) {
            x0 = std::min(x0, points[i].x);
            x1 = std::max(x1, points[i].x);
            y0 = std::min(y0, points[i].y);
            y1 = std::max(y1, points[i].y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    void anchorMin(Vec2 v) { anchorMin_ = v; Apply(); }
    Vec2 anchorMax() const { return anchorMax_; }
    void anchorMax(Vec2 v) { anchorMax_ = v; Apply(); }
    Vec2 pivot() const { return pivot_; }
    void pivot(Vec2 v) { pivot_ = v; Apply(); }
    Vec2 anchoredPosition() const;
    void anchoredPosition(Vec2 v);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(Vec2 v) { sizeDelta_ = v; Apply(); }
    // Anchors, pivot, position and size in one go (what a scene editor sets).
    void Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);

    // The rectangle in the element's own space, relative to its pivot, in canvas units.
    Rect rect() const;
    // The rectangle's corners on screen (pixels, origin bottom-left): lower left, upper left,
    // upper right, lower right. Follows rotation and scale of the element and its parents.
    std::array<Vec2, 4> ScreenCorners() const;
    // The axis-aligned bounds of those corners.
    Rect screenRect() const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // The canvas this element is on (the outermost one above it), or null.
    Canvas* canvas() const;
    // Writes the local position from the anchors; the canvas lays out its tree every frame.
    void Apply();

    void Awake() override { Apply(); }

private:
    Rect ParentRect() const;
    Vec2 AnchorReference() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    std::optional<Vec2> written_;  // the local position last written, to notice outside moves
    bool anchoredSet_ = false;
};

}  // namespace engine
