/*
 * Maps figure pixels to the cells of the coarse plan: first the whole pixels per cell, then each
 * pixel's place between two cell centres.
 */
#include "game/jigsaw/CutPlan.h"

#include <algorithm>
#include <cmath>

namespace yapboz {

int PlanScale(int side, int cellsAcross) {
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(side) / std::max(1, cellsAcross))));
}

CellSpans SpansBetweenCells(int pixels, int cells, int scale) {
    CellSpans b;
    const int quads = std::max(1, cells - 1);
    b.low.resize(static_cast<std::size_t>(pixels));
    b.t.resize(b.low.size());
    b.start.assign(static_cast<std::size_t>(quads) + 1, pixels);
    // Runs from the last pixel down, so the final write to each start is that low's first pixel.
    for (int p = pixels - 1; p >= 0; --p) {
        // With scale 4 and three or more cells, pixel 5 gives 5.5 / 4 - 0.5 = 0.875 (low 0, t
        // 0.875) and pixel 6 gives 1.125 (low 1, t 0.125).
        const float g = (static_cast<float>(p) + 0.5f) / static_cast<float>(scale) - 0.5f;
        const int low = std::clamp(static_cast<int>(std::floor(g)), 0, quads - 1);
        b.low[static_cast<std::size_t>(p)] = low;
        b.t[static_cast<std::size_t>(p)] = cells < 2 ? 0.0f : std::clamp(g - static_cast<float>(low), 0.0f, 1.0f);
        b.start[static_cast<std::size_t>(low)] = p;
    }
    // A quad no pixel centre falls in starts where the next one does.
    for (int q = quads - 1; q >= 0; --q)
        b.start[static_cast<std::size_t>(q)] = std::min(b.start[static_cast<std::size_t>(q)], b.start[static_cast<std::size_t>(q) + 1]);
    return b;
}

}  // namespace yapboz
