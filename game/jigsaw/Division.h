#pragma once
// Stage 2, the division: the sticker divided into exactly columns x rows pieces of even area,
// each one connected region. Sites start at the centres of area bands (rows of even area, each
// split into columns of even area) and the power diagram of the sites is balanced until every
// piece holds its share: its edges are straight lines, as a cutter's are.
#include <cstdint>
#include <vector>

#include "game/jigsaw/Sticker.h"

namespace yapboz {

struct DivisionSite {
    float x = 0, y = 0;   // cells
    float weight = 0;     // cells squared: a larger weight pushes the piece's edges outward
};

struct Division {
    CutPlanGrid grid;
    std::vector<std::int16_t> piece;   // each cell's piece, -1 outside the sticker
    std::vector<DivisionSite> sites;   // one per piece
    std::vector<int> area;             // cells per piece

    int count() const { return static_cast<int>(sites.size()); }
};

// The piece of the power diagram nearest to (x, y) in cells among `candidates` (inline: it runs
// for every pixel along the edges).
inline int NearestSite(const std::vector<DivisionSite>& sites, float x, float y, const std::int16_t* candidates, int count) {
    int best = candidates[0];
    float bestPower = 0;
    for (int c = 0; c < count; ++c) {
        const DivisionSite& s = sites[static_cast<std::size_t>(candidates[c])];
        const float power = (x - s.x) * (x - s.x) + (y - s.y) * (y - s.y) - s.weight;
        if (c == 0 || power < bestPower) bestPower = power, best = candidates[c];
    }
    return best;
}

// columns x rows pieces (each clamped to 1..15); fewer only when the sticker has fewer cells.
Division DivideSticker(const Sticker& sticker, int columns, int rows);

}  // namespace yapboz
