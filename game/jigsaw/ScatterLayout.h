#pragma once
// Chooses where the pieces of a puzzle lie when play starts: around the assembled picture, inside
// the view, apart from each other and far enough from their places that none snaps by itself.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace yapboz {

struct WorldRect {
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;
};

struct ScatterInput {
    std::vector<engine::Vec2> sizes;  // each piece's width and height, world units
    std::vector<engine::Vec2> homes;  // each piece's centre when the picture is assembled
    WorldRect figure;         // the assembled picture
    // What the narrowest landscape screen (4:3) shows of a camera of half-height 7.5644445.
    WorldRect view{-10.085926f, -7.5644445f, 10.085926f, 7.5644445f};
    float margin = 0.3f;         // kept free along the view's border
    float spacing = 0.1f;        // gap left between neighbouring pieces when there is room
    float snapDistance = 0.75f;  // the puzzle's snap distance; pieces keep 1.5 times that from home
    // The buttons on screen (back, the star counter): no piece comes within buttonMargin of one,
    // where a finger reaching for the piece's edge would press the button instead.
    std::vector<WorldRect> buttons;
    float buttonMargin = 0.56f;
    // How far the picture's rectangle may be shrunk on each side before pieces cover it, as a
    // share of its size: pictures have a transparent border.
    float figureSlack = 0.1f;
    std::uint32_t seed = 0;
};

struct ScatterResult {
    std::vector<engine::Vec2> positions;  // one centre per piece, in input order
    // False when the pieces could not all be laid clear of each other, of the picture and of the
    // buttons' margins; they then overlap as little as the search found.
    bool clear = true;
};

// Always inside the view (a piece larger than the view is centred on it) and, whenever the view
// has any such spot, farther than 1.5 x snapDistance from home. The rest is preferred in this
// order: clear of the buttons and their margin, of the picture's inner part, of other pieces, of
// the picture's rim. Left and right of the picture are filled alike. The same input gives the
// same layout.
ScatterResult ScatterPieces(const ScatterInput& input);

// The positions of ScatterPieces.
std::vector<engine::Vec2> ScatterPositions(const ScatterInput& input);

}  // namespace yapboz
