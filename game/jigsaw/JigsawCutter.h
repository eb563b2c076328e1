#pragma once
// Cuts a figure into jigsaw pieces, once when a puzzle scene is built. Pure image work, a short
// pipeline of stages: the sticker (Sticker.h), its division into even pieces (Division.h), their
// edges and knobs (EdgesAndKnobs.h), the pieces' pictures (PieceImages.h), and their shadows and
// the place silhouette (ShadowsAndSilhouettes.h). Any picture with alpha serves: a drawn figure
// on a clear ground, or a photo with a rounded frame.
#include <cstdint>
#include <vector>

#include "engine/io/Image.h"
#include "game/jigsaw/EdgesAndKnobs.h"
#include "game/jigsaw/JigsawPiece.h"
#include "game/jigsaw/ShadowsAndSilhouettes.h"
#include "game/jigsaw/Sticker.h"

namespace yapboz {

struct JigsawOptions {
    StickerOptions sticker;
    KnobOptions knobs;
    // Alpha from which a pixel counts as opaque: the figure's shape, and a piece's area.
    int opaqueAlpha = 128;
    // Pixels each piece reaches over its inner edges, so that no seam shows between assembled
    // pieces drawn with linear filtering.
    int seamOverlap = 2;
    // Shadow blur radius as a share of the figure's larger side, and the shadow's opacity.
    float shadowBlur = 0.015f;
    float shadowOpacity = 0.45f;
    // Figure pixels per shadow pixel (1..4): a shadow is soft, so one made smaller and drawn
    // larger looks the same, for a fraction of the blur, the upload and the texture memory.
    int shadowScale = 1;
};

// Lays `figure` on its sticker in place (no copy of a large picture) and cuts it into exactly
// columns x rows pieces (each clamped to 1..15; fewer only for a sticker of fewer plan cells),
// in reading order of their bands. Every visible pixel of the laid figure belongs to exactly one
// piece, each piece is one region, the pieces overlap only by seamOverlap pixels across inner
// edges. The same picture, grid and seed always give the same pieces; none for a picture without
// a shape (or without its pixels, when the figure is left as it is).
std::vector<JigsawPiece> CutFigureInPlace(engine::Image& figure, int columns, int rows, std::uint32_t seed,
                                          const JigsawOptions& options = {});
// The same cut of a copy of the figure.
std::vector<JigsawPiece> CutJigsaw(const engine::Image& figure, int columns, int rows, std::uint32_t seed,
                                   const JigsawOptions& options = {});
// The figure laid on its sticker, as the pieces show it assembled.
engine::Image MakeStickered(const engine::Image& figure, const JigsawOptions& options = {});

}  // namespace yapboz
