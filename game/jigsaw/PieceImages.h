#pragma once
// Stage 4, piece images: every pixel of the figure laid on its sticker is given its piece (the
// division's straight edges drawn at the picture's resolution, the knobs' curves over them), and
// each piece's picture is cropped out, reaching a little over its inner edges.
#include <cstdint>
#include <vector>

#include "engine/io/Image.h"
#include "game/jigsaw/EdgesAndKnobs.h"

namespace yapboz {

constexpr std::uint8_t kNoPiece = 255;

// Each pixel's piece, kNoPiece where the laid figure is clear. Every piece is one region (4
// neighbours): a bit cut off where an edge grazes the outline joins the piece it touches, and a
// speck of soft edge touching no piece is cleared from the laid figure.
std::vector<std::uint8_t> LabelPixels(engine::Image& laid, const Division& division, const std::vector<Knob>& knobs);

struct PieceImage {
    engine::Image image;     // the laid figure's pixels of the piece, cropped
    int offsetX = 0, offsetY = 0;
    int opaquePixels = 0;    // its own pixels with alpha >= opaqueAlpha
};

// Pieces in order; each reaches `seamOverlap` pixels over its inner edges, so that no seam shows
// between assembled pieces drawn with filtering.
std::vector<PieceImage> CropPieces(const engine::Image& laid, const std::vector<std::uint8_t>& labels, int count,
                                   int seamOverlap, int opaqueAlpha);

}  // namespace yapboz
