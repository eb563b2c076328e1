#pragma once
// Stage 1, the sticker: the figure's silhouette closed over narrow gaps, grown by a border and
// laid under the figure in one pale colour with a soft edge, as a die-cut sticker looks.
#include <cstdint>
#include <vector>

#include "engine/io/Image.h"
#include "game/jigsaw/CutPlan.h"

namespace yapboz {

struct StickerOptions {
    // Cells across the figure's larger side that the outline is planned on, about: a whole number
    // of pixels each, so that the 512 and 1024 px figures are planned alike (5 and 10 px cells).
    int cellsAcross = 100;
    // Alpha from which a figure pixel is part of the figure's shape.
    int opaqueAlpha = 128;
    // Gaps narrower than twice this (a share of the figure's larger side) are closed: between
    // legs, under a tail, around an ear.
    float closeRadius = 0.04f;
    // The border the closed shape is grown by, a share of the figure's larger side.
    float border = 0.022f;
    // The outline fades over this many pixels per 1000 of the figure's larger side.
    float edgeSoftness = 3.0f;
    // Specks of the figure of at most this many cells, apart from the rest, are dust.
    int dustCells = 2;
    std::uint8_t red = 255, green = 252, blue = 246;
};

// The sticker's outline over the plan grid: `inside` is the signed distance to the outline in
// cells (above 0 inside), one connected shape without holes; empty for a figure without shape.
struct Sticker {
    CutPlanGrid grid;
    std::vector<float> inside;
    int cellCount = 0;  // cells with inside > 0

    bool empty() const { return cellCount == 0; }
    bool Contains(int x, int y) const { return inside[grid.index(x, y)] > 0; }
};

Sticker PlanSticker(const engine::Image& figure, const StickerOptions& options = {});

// The sticker over cells twice as large, inside where any of its four cells is (so that every
// pixel of the sticker lies in or beside one): what the pieces are planned on, a quarter of the
// cells to balance.
Sticker HalvedSticker(const Sticker& sticker);

// Lays the figure over its sticker in place: the sticker's colour under the figure, clear outside
// the outline (in the sticker's colour, so that filtering at the edge pulls in no other colour).
void LayOnSticker(engine::Image& figure, const Sticker& sticker, const StickerOptions& options = {});

}  // namespace yapboz
