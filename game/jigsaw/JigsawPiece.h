#pragma once
// One cut piece: its picture, where it lies in the figure, and its shadow.
#include "engine/io/Image.h"

namespace yapboz {

struct JigsawPiece {
    engine::Image image;       // the figure's own pixels inside the piece, cropped
    int offsetX = 0;           // top-left of the crop in figure pixels
    int offsetY = 0;
    float centerX = 0;         // centre of the crop in figure pixels: the sprite centre when assembled
    float centerY = 0;
    engine::Image shadow;      // black, blurred piece alpha at shadowOpacity, padded by the blur
    int shadowScale = 1;       // figure pixels per shadow pixel: the shadow is drawn this much larger
    int shadowOffsetX = 0;     // top-left of the shadow relative to the crop's top-left, figure pixels (<= 0)
    int shadowOffsetY = 0;
    int opaquePixels = 0;      // pixels of the piece's own area with alpha >= opaqueAlpha
};

}  // namespace yapboz
