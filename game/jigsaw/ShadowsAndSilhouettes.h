#pragma once
// Stage 5, shadows and silhouettes: each piece's soft shadow, and the faint shape of the assembled
// pieces that shows the child where each one goes, every place outlined.
#include <cstdint>
#include <vector>

#include "engine/io/Image.h"
#include "game/jigsaw/JigsawPiece.h"

namespace yapboz {

// A piece's shadow: black, its alpha blurred by three box passes of passRadius (in shadow pixels)
// at one pixel per scale x scale block of the piece, padded by 3 x passRadius, at `opacity`.
engine::Image MakeShadow(const engine::Image& piece, int scale, int passRadius, float opacity);

struct SilhouetteOptions {
    // A darker tint of the background, so the place reads on a light sky.
    std::uint8_t red = 20;
    std::uint8_t green = 55;
    std::uint8_t blue = 110;
    float opacity = 0.3f;  // share of the shape's alpha
    // Each piece's place is outlined in a soft light line of this width (pixels).
    std::uint8_t lineRed = 255, lineGreen = 255, lineBlue = 255;
    float lineOpacity = 0.7f;
    int lineWidth = 3;
    // Figure pixels per silhouette pixel (1..4): the silhouette is faint and soft, so one made
    // smaller and drawn larger looks the same, for a fraction of the work, upload and memory.
    int scale = 1;
};

// The shape of the assembled pieces in one translucent colour with each piece's place outlined,
// the size of the figure they were cut from divided by options.scale (rounded up). Without pieces:
// the figure's shape alone.
engine::Image MakeSilhouette(const engine::Image& figure, const std::vector<JigsawPiece>& pieces,
                             const SilhouetteOptions& options = {});

}  // namespace yapboz
