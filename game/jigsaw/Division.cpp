/*
 * Splits a sticker's grid cells into columns x rows pieces of nearly equal area. BandSites places
 * one site per piece; then each round of DivideSticker gives the cells to the site with the least
 * weighted distance, lets JoinParts hand stray bits to a neighbour, and measures areas, centres
 * and shared edges, from which the sites are moved and reweighted. The most even round so far is
 * copied into the result, so a later, worse round does no harm. Piece numbers are site indices
 * throughout, and -1 marks cells outside the sticker.
 */
#include "game/jigsaw/Division.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace yapboz {

namespace {

constexpr int kRounds = 24;        // balancing rounds at most; the last third only weighs
constexpr float kDamping = 0.7f;   // of each round's step towards the even share
constexpr double kEven = 1.10;     // largest over smallest piece at which balancing stops

// Parallel lists, one entry per cell. The row order matters: BandSites cuts the list into bands by
// position, and Assign reuses a row's terms while y stays the same.
struct Cells {
    std::vector<int> x, y;        // the sticker's cells, row by row
    std::vector<int> index;       // their grid indices
};

Cells StickerCells(const Sticker& s) {
    Cells c;
    const CutPlanGrid& g = s.grid;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (s.Contains(x, y)) c.x.push_back(x), c.y.push_back(y), c.index.push_back(static_cast<int>(g.index(x, y)));
    return c;
}

// Sites at the centres of rows of even area, each row split into columns of even area.
std::vector<DivisionSite> BandSites(const Cells& cells, int columns, int rows) {
    std::vector<DivisionSite> sites;
    const std::size_t total = cells.x.size();
    for (int r = 0; r < rows; ++r) {
        // Whole-number cut points that leave no gap and no overlap: 10 cells in 3 rows give 0-3,
        // 3-6 and 6-10. A band may begin or end in the middle of a grid row.
        const std::size_t from = total * static_cast<std::size_t>(r) / static_cast<std::size_t>(rows);
        const std::size_t to = total * static_cast<std::size_t>(r + 1) / static_cast<std::size_t>(rows);
        std::vector<std::size_t> band;
        for (std::size_t i = from; i < to; ++i) band.push_back(i);
        std::stable_sort(band.begin(), band.end(), [&](std::size_t a, std::size_t b) { return cells.x[a] < cells.x[b]; });
        for (int c = 0; c < columns; ++c) {
            const std::size_t a = band.size() * static_cast<std::size_t>(c) / static_cast<std::size_t>(columns);
            const std::size_t b = band.size() * static_cast<std::size_t>(c + 1) / static_cast<std::size_t>(columns);
            double sx = 0, sy = 0;
            for (std::size_t i = a; i < b; ++i) sx += cells.x[band[i]] + 0.5, sy += cells.y[band[i]] + 0.5;
            // At least 1, so that an empty slot does not divide by zero.
            const double n = static_cast<double>(std::max<std::size_t>(1, b - a));
            sites.push_back({static_cast<float>(sx / n), static_cast<float>(sy / n), 0});
        }
    }
    return sites;
}

// Each cell goes to the site with the least squared distance minus weight, so a heavier site takes
// more. With sites at x 0 and 10 in one row and weights 0 and 20, the border lies at x = 4 instead
// of 5. On a tie the lower-numbered site wins.
void Assign(const Cells& cells, const std::vector<DivisionSite>& sites, std::vector<std::int16_t>& piece) {
    const std::size_t n = sites.size();
    std::vector<float> rowPart(n);
    int lastY = -1;
    for (std::size_t i = 0; i < cells.x.size(); ++i) {
        const float py = static_cast<float>(cells.y[i]) + 0.5f;
        if (cells.y[i] != lastY) {
            lastY = cells.y[i];
            // The vertical part and the weight are the same for the whole row, so they are worked
            // out once per row.
            for (std::size_t s = 0; s < n; ++s) rowPart[s] = (py - sites[s].y) * (py - sites[s].y) - sites[s].weight;
        }
        const float px = static_cast<float>(cells.x[i]) + 0.5f;
        float best = std::numeric_limits<float>::max();
        std::size_t bestSite = 0;
        for (std::size_t s = 0; s < n; ++s) {
            const float power = (px - sites[s].x) * (px - sites[s].x) + rowPart[s];
            if (power < best) best = power, bestSite = s;
        }
        piece[static_cast<std::size_t>(cells.index[i])] = static_cast<std::int16_t>(bestSite);
    }
}

// A piece's parts apart from its largest join the piece they share the longest edge with, so that
// every piece is one region (a straight edge through a curved sticker can cut off a bit).
void JoinParts(const CutPlanGrid& g, std::vector<std::int16_t>& piece, int count) {
    // Several rounds, because a stray part may touch only other strays at first; the parts are
    // found afresh after each joining.
    for (int round = 0; round < 6; ++round) {
        std::vector<int> partSize;
        const std::vector<int> part = ConnectedParts<std::int16_t>(piece, g.width, g.height, -1, false, partSize);
        std::vector<int> partPiece(partSize.size());
        for (std::size_t i = 0; i < part.size(); ++i)
            if (part[i] >= 0) partPiece[static_cast<std::size_t>(part[i])] = piece[i];
        std::vector<int> mainPart(static_cast<std::size_t>(count), -1);
        for (std::size_t p = 0; p < partSize.size(); ++p) {
            // The largest part of each piece is its main one; of equal parts the first found
            // stays.
            int& m = mainPart[static_cast<std::size_t>(partPiece[p])];
            if (m < 0 || partSize[p] > partSize[static_cast<std::size_t>(m)]) m = static_cast<int>(p);
        }
        if (partSize.size() == static_cast<std::size_t>(count)) return;
        // For each stray part, its edge with each neighbouring piece's main part.
        std::vector<std::vector<int>> touch(partSize.size());
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                const std::size_t i = g.index(x, y);
                if (part[i] < 0) continue;
                const int here = part[i];
                const bool stray = mainPart[static_cast<std::size_t>(partPiece[static_cast<std::size_t>(here)])] != here;
                if (!stray) continue;
                const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                for (const auto& q : next) {
                    if (q[0] < 0 || q[1] < 0 || q[0] >= g.width || q[1] >= g.height) continue;
                    const int there = part[g.index(q[0], q[1])];
                    if (there < 0 || partPiece[static_cast<std::size_t>(there)] == partPiece[static_cast<std::size_t>(here)]) continue;
                    auto& t = touch[static_cast<std::size_t>(here)];
                    if (t.empty()) t.assign(static_cast<std::size_t>(count), 0);
                    // A main part counts far more: joining another stray part could leave it stray.
                    const bool isMain = mainPart[static_cast<std::size_t>(partPiece[static_cast<std::size_t>(there)])] == there;
                    // Three sides shared with a main part score 3000 and beat forty shared with a
                    // stray, which score 40.
                    t[static_cast<std::size_t>(partPiece[static_cast<std::size_t>(there)])] += isMain ? 1000 : 1;
                }
            }
        // Stays -1 for main parts and for strays that touch no other piece; those keep their
        // number.
        std::vector<int> joinTo(partSize.size(), -1);
        for (std::size_t p = 0; p < touch.size(); ++p)
            if (!touch[p].empty()) joinTo[p] = static_cast<int>(std::max_element(touch[p].begin(), touch[p].end()) - touch[p].begin());
        bool changed = false;
        // The choices rest on part, found before this loop, so piece can be overwritten in place.
        for (std::size_t i = 0; i < piece.size(); ++i)
            if (part[i] >= 0 && joinTo[static_cast<std::size_t>(part[i])] >= 0) {
                piece[i] = static_cast<std::int16_t>(joinTo[static_cast<std::size_t>(part[i])]);
                changed = true;
            }
        // Nothing could be joined, so another round would find the same. An empty piece can lead
        // here too, as it keeps the parts fewer than count.
        if (!changed) return;
    }
}

struct Measure {
    std::vector<int> area;
    std::vector<double> cx, cy;
    int count = 0;
    std::vector<int> contact;  // edges between pieces (count x count), in cell sides
    int& Contact(int p, int q) { return contact[static_cast<std::size_t>(p) * count + q]; }
};

// Looks only right and down, so each shared cell side is met once and then entered for both
// pieces, which keeps contact symmetric. An empty piece keeps area 0 and centre 0, 0.
Measure MeasurePieces(const CutPlanGrid& g, const std::vector<std::int16_t>& piece, int count) {
    Measure m;
    m.area.assign(static_cast<std::size_t>(count), 0);
    m.cx.assign(m.area.size(), 0);
    m.cy.assign(m.area.size(), 0);
    m.count = count;
    m.contact.assign(static_cast<std::size_t>(count) * count, 0);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const int p = piece[g.index(x, y)];
            if (p < 0) continue;
            ++m.area[static_cast<std::size_t>(p)];
            m.cx[static_cast<std::size_t>(p)] += x + 0.5;
            m.cy[static_cast<std::size_t>(p)] += y + 0.5;
            if (x + 1 < g.width) {
                const int q = piece[g.index(x + 1, y)];
                if (q >= 0 && q != p) ++m.Contact(p, q), ++m.Contact(q, p);
            }
            if (y + 1 < g.height) {
                const int q = piece[g.index(x, y + 1)];
                if (q >= 0 && q != p) ++m.Contact(p, q), ++m.Contact(q, p);
            }
        }
    for (std::size_t p = 0; p < m.area.size(); ++p)
        if (m.area[p] > 0) m.cx[p] /= m.area[p], m.cy[p] /= m.area[p];
    return m;
}

// An empty piece gives the largest double, which is not below bestSpread, so such a round is not
// kept.
double Spread(const std::vector<int>& area) {
    const auto [lo, hi] = std::minmax_element(area.begin(), area.end());
    return *lo <= 0 ? std::numeric_limits<double>::max() : static_cast<double>(*hi) / *lo;
}

}  // namespace

Division DivideSticker(const Sticker& sticker, int columns, int rows) {
    Division d;
    d.grid = sticker.grid;
    if (sticker.empty()) return d;
    // At most 225 pieces, well within the 16-bit piece numbers. The loop after this takes one off
    // the larger count until every piece can have a cell: 3 x 3 for 7 cells becomes 2 x 3.
    columns = std::clamp(columns, 1, 15);
    rows = std::clamp(rows, 1, 15);
    while (columns * rows > sticker.cellCount) (columns >= rows ? columns : rows) -= 1;
    const int count = columns * rows;
    const Cells cells = StickerCells(sticker);
    std::vector<DivisionSite> sites = BandSites(cells, columns, rows);
    std::vector<std::int16_t> piece(static_cast<std::size_t>(sticker.grid.cells()), -1);
    const double share = static_cast<double>(cells.x.size()) / count;
    double bestSpread = std::numeric_limits<double>::max();
    for (int round = 0; round < kRounds; ++round) {
        Assign(cells, sites, piece);
        JoinParts(d.grid, piece, count);
        Measure m = MeasurePieces(d.grid, piece, count);
        const double spread = Spread(m.area);
        // The sites are copied before they move below, so they are the ones this round's pieces
        // were assigned from.
        if (spread < bestSpread) {
            bestSpread = spread;
            d.piece = piece;
            d.sites = sites;
            d.area = m.area;
        }
        if (count == 1 || spread < kEven) break;
        for (int p = 0; p < count; ++p) {
            DivisionSite& s = sites[static_cast<std::size_t>(p)];
            const std::size_t pi = static_cast<std::size_t>(p);
            if (m.area[pi] == 0) {
                // Crowded out: it starts again beside the largest piece's site, as heavy.
                const std::size_t big = static_cast<std::size_t>(std::max_element(m.area.begin(), m.area.end()) - m.area.begin());
                s = sites[big];
                // The half cell keeps the two sites apart; at the same place and weight, the
                // lower-numbered one would win every tie and the other would stay empty.
                s.x += 0.5f;
                continue;
            }
            // Each edge moves by half the weight's change over the sites' distance: the step
            // that would bring the piece to its share if its neighbours stood still.
            double reach = 0;
            for (int q = 0; q < count; ++q) {
                const int c = m.Contact(p, q);
                if (c == 0) continue;
                const double dx = s.x - sites[static_cast<std::size_t>(q)].x, dy = s.y - sites[static_cast<std::size_t>(q)].y;
                // The area gained per unit of weight. An edge of 20 cell sides between sites 10
                // apart adds 20 / (2 * 10) = 1. The floor of 1 keeps nearly coinciding sites from
                // making this huge.
                reach += c / std::max(1.0, 2 * std::sqrt(dx * dx + dy * dy));
            }
            // With reach 1, a piece 30 cells short of its share gains 0.7 * 30 = 21 in weight; one
            // above its share loses weight. A piece that touches no other keeps its weight.
            if (reach > 0) s.weight += static_cast<float>(kDamping * (share - m.area[pi]) / reach);
            // Early rounds also draw each site to its piece's centre: rounder pieces.
            if (round < 2 * kRounds / 3) {
                // Half of the way: a site at 10 whose piece is centred at 14 moves to 12.
                s.x += 0.5f * (static_cast<float>(m.cx[pi]) - s.x);
                s.y += 0.5f * (static_cast<float>(m.cy[pi]) - s.y);
            }
        }
    }
    return d;
}

}  // namespace yapboz
