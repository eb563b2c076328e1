#pragma once
// The coarse grid a cut is planned on: one cell per scale x scale figure pixels, the same number
// of cells across any figure whatever its pixel size, so that a puzzle is planned alike at every
// quality level and only drawn at the picture's own resolution.
#include <cstdint>
#include <vector>

namespace yapboz {

struct PlanPoint {
    float x = 0;
    float y = 0;
};

struct CutPlanGrid {
    int width = 0;   // cells
    int height = 0;
    int scale = 1;   // figure pixels per cell side
    int figureWidth = 0, figureHeight = 0;

    int cells() const { return width * height; }
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
};

// The figure's pixels per cell for a figure whose larger side is `side`: about `cellsAcross`
// cells across it, a whole number of pixels each.
int PlanScale(int side, int cellsAcross);

// Where each pixel centre of a row (or column) falls between the centres of the cells over it:
// between cell low and low + 1, t of the way (clamped at the ends). Pixels between the same two
// centres share a quad of four cells, over which the plan is drawn at full size.
struct CellSpans {
    std::vector<int> low;
    std::vector<float> t;
    std::vector<int> start;  // the first pixel of each low (a quad's first column), then `pixels`
};
CellSpans SpansBetweenCells(int pixels, int cells, int scale);

}  // namespace yapboz
