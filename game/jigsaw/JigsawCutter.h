#pragma once
// Cuts a figure picture into jigsaw pieces with soft shadows, and makes the faint silhouette that
// shows the child where the pieces go. Pure image work, done once when a puzzle scene is built.
#include <cstdint>
#include <vector>

#include "engine/io/Image.h"

namespace yapboz {

struct JigsawOptions {
    // Knob depth as a fraction of the shorter cell side; kept at or below 0.26 so that knobs of
    // neighbouring edges can never reach each other.
    float tabSize = 0.24f;
    // Random spread of the knob's place along its edge (fraction of the edge) and of its size.
    float tabShiftJitter = 0.04f;
    float tabSizeJitter = 0.10f;
    // Pixels each piece reaches over its inner cuts, so that no seam shows between assembled
    // pieces drawn with linear filtering.
    int seamOverlap = 2;
    // Alpha from which a pixel counts as opaque: for the grid's bounding box and the piece area.
    int opaqueAlpha = 128;
    // A piece with less opaque area than this share of the average (over the cells holding any
    // visible pixel) joins the neighbour it shares the longest visible cut with.
    float minAreaShare = 1.0f / 3.0f;
    // Specks apart from the figure that hold no pixel as solid as opaqueAlpha, or fewer pixels than
    // this, are dust that resampling and quantising leave around a picture: no one sees them, and
    // touching nothing they would leave a piece in parts.
    int dustPixels = 16;
    // Gaps in the figure narrower than twice this (a fraction of the figure's larger side) are
    // filled with a soft backing, so that legs, ears and tails stay whole inside their pieces.
    float backingRadius = 0.035f;
    // The backing's colour and opacity, drawn under the figure.
    std::uint8_t backingRed = 255, backingGreen = 250, backingBlue = 240;
    float backingOpacity = 0.6f;
    // A piece narrower than this (its bounding box's shorter side, figure pixels) or with less
    // than minReadableShare of the average area joins a neighbour; a child cannot read or grab it.
    int minPieceSide = 0;
    float minReadableShare = 0.5f;
    // Shadow blur radius as a fraction of the figure's larger side, and the shadow's opacity.
    float shadowBlur = 0.015f;
    float shadowOpacity = 0.45f;
    // Figure pixels per shadow pixel (1..4): a shadow is soft, so one made smaller and drawn
    // larger looks the same, for a fraction of the blur, the upload and the texture memory.
    int shadowScale = 1;
};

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
    std::vector<int> cells;    // grid cells (row * columns + column) the piece was made from, ascending
};

// The figure over its backing, what the pieces are cut from: specks of dust cleared and narrow
// gaps filled. LayOverBacking changes the figure's own pixels (no copy of a large picture); false,
// and the figure left as it is, when it holds no whole picture.
bool LayOverBacking(engine::Image& figure, const JigsawOptions& options = {});
engine::Image MakeBackedFigure(const engine::Image& figure, const JigsawOptions& options = {});

// Cuts the figure, laid over its backing, over the grid laid on its opaque bounding box. Every
// visible pixel (alpha > 0) of the backed figure belongs to exactly one piece; the pieces overlap
// only by seamOverlap pixels across inner cuts through opaque parts. Each piece is one connected
// region at least minPieceSide across and minReadableShare of the average area, merging pieces
// where the grid cannot give that (except a fleck that touches nothing at all).
// Inner edges get knobs whose direction and jitter follow from seed alone, so the same picture and
// seed always give the same pieces. Cells without any visible pixel vanish and slivers are merged,
// so the result can hold fewer than columns x rows pieces (none for an empty picture). Pieces come
// in the order of their first cell. columns and rows are clamped to 1..16 and to at most a quarter
// of the bounding box's size in pixels.
std::vector<JigsawPiece> CutJigsaw(const engine::Image& figure, int columns, int rows, std::uint32_t seed,
                                   const JigsawOptions& options = {});
// The same cut of a figure already laid over its backing (with the same options).
std::vector<JigsawPiece> CutBackedFigure(const engine::Image& backed, int columns, int rows, std::uint32_t seed,
                                         const JigsawOptions& options = {});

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
