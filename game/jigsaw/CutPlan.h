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

// The connected parts of a w x h grid: cells of equal value, other than `none`, meeting side by
// side (or corner to corner too with `eight`). Each cell's part, -1 for `none` cells; `sizes`
// gets each part's cells.
template <typename T>
std::vector<int> ConnectedParts(const std::vector<T>& value, int w, int h, T none, bool eight, std::vector<int>& sizes) {
    std::vector<int> part(value.size(), -1), stack;
    sizes.clear();
    for (std::size_t start = 0; start < value.size(); ++start) {
        if (value[start] == none || part[start] >= 0) continue;
        const int id = static_cast<int>(sizes.size());
        sizes.push_back(0);
        part[start] = id;
        stack.push_back(static_cast<int>(start));
        while (!stack.empty()) {
            const int c = stack.back();
            stack.pop_back();
            ++sizes.back();
            const int cx = c % w, cy = c / w;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if ((dx == 0 && dy == 0) || (!eight && dx != 0 && dy != 0)) continue;
                    const int nx = cx + dx, ny = cy + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const std::size_t n = static_cast<std::size_t>(ny) * w + nx;
                    if (value[n] == value[start] && part[n] < 0) part[n] = id, stack.push_back(static_cast<int>(n));
                }
        }
    }
    return part;
}

}  // namespace yapboz
