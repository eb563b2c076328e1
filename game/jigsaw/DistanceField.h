#pragma once
// Exact squared distances over a grid, for the sticker's round growing and shrinking.
#include <vector>

namespace yapboz {

// Each cell of `d` (w x h, 0 at the cells measured from, a large value elsewhere) becomes its
// squared distance to the nearest of them, in cells (lower envelopes of parabolas, row then column).
void SquaredDistances(std::vector<float>& d, int w, int h);

}  // namespace yapboz
