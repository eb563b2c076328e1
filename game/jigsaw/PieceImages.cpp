/*
 * Turns the division, planned in cells, into one label byte per picture pixel, then into one
 * cropped picture per piece. LabelPixels draws the cells first, then the knobs over them, and last
 * joins the bits that either step left apart. CropPieces reads the finished labels together with
 * the same picture, so it has to follow LabelPixels, which may also clear alpha in that picture.
 * Labels lie row by row with kNoPiece where there is no piece, and both the joining and the
 * cropping work on row stretches of equal labels instead of single pixels.
 */
#include "game/jigsaw/PieceImages.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cmath>
#include <numeric>

namespace yapboz {
namespace {

// The division drawn at full size: pixels between four cell centres of one piece are that piece's;
// between centres of several pieces each pixel takes the nearest of their sites.
void LabelCells(const engine::Image& laid, const Division& d, std::vector<std::uint8_t>& labels) {
    const CutPlanGrid& g = d.grid;
    const int w = laid.width, h = laid.height;
    const float inv = 1.0f / static_cast<float>(g.scale);
    const CellSpans across = SpansBetweenCells(w, g.width, g.scale), down = SpansBetweenCells(h, g.height, g.scale);
    // A grid one cell wide or high still gets one quad; its corners beyond the grid are skipped
    // below.
    const int qw = std::max(1, g.width - 1), qh = std::max(1, g.height - 1);
    struct Quad {
        // Sixteen is enough: the wider search covers at most 4 x 4 cells, and a piece is stored
        // once.
        std::int16_t piece[16];
        int count = 0;
    };
    std::vector<Quad> quads(static_cast<std::size_t>(qw) * qh);
    for (int qy = 0; qy < qh; ++qy)
        for (int qx = 0; qx < qw; ++qx) {
            Quad& quad = quads[static_cast<std::size_t>(qy) * qw + qx];
            // Its four corners; at the sticker's rim, where none is a piece's, the cells around them.
            for (int reach = 0; reach <= 1 && quad.count == 0; ++reach)
                for (int y = qy - reach; y <= qy + 1 + reach; ++y)
                    for (int x = qx - reach; x <= qx + 1 + reach; ++x) {
                        if (x < 0 || y < 0 || x >= g.width || y >= g.height) continue;
                        const std::int16_t p = d.piece[g.index(x, y)];
                        if (p >= 0 && std::find(quad.piece, quad.piece + quad.count, p) == quad.piece + quad.count) quad.piece[quad.count++] = p;
                    }
        }
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* px = laid.at(0, y);
        std::uint8_t* out = labels.data() + static_cast<std::size_t>(y) * w;
        // Here low gives the quad row a pixel row falls in, and start gives the pixel columns of
        // each quad, so the candidates are looked up once per quad and not per pixel.
        const Quad* row = quads.data() + static_cast<std::size_t>(down.low[static_cast<std::size_t>(y)]) * qw;
        // The pixel's centre in cells, the unit of the sites: at scale 2, row 5 lies at 2.75.
        const float py = (static_cast<float>(y) + 0.5f) * inv;
        for (int q = 0; q < qw; ++q) {
            const Quad& quad = row[q];
            const int x0 = across.start[static_cast<std::size_t>(q)], x1 = across.start[static_cast<std::size_t>(q) + 1];
            // The labels were filled with kNoPiece beforehand, so a quad without candidates needs
            // no writing.
            if (quad.count == 0) continue;
            // With a single candidate there is no distance to compare. Pixels of alpha 0 get no
            // piece here, and in the mixed quads below they keep the kNoPiece they started with.
            if (quad.count == 1) {
                const auto only = static_cast<std::uint8_t>(quad.piece[0]);
                for (int x = x0; x < x1; ++x) out[x] = px[4 * x + 3] ? only : kNoPiece;
                continue;
            }
            for (int x = x0; x < x1; ++x)
                if (px[4 * x + 3]) out[x] = static_cast<std::uint8_t>(NearestSite(d.sites, (static_cast<float>(x) + 0.5f) * inv, py, quad.piece, quad.count));
        }
    }
}

// The knob's pixels (inside its outline, even-odd, at pixel centres) that lie in the piece it
// reaches into become its owner's.
void DrawKnob(const Knob& knob, int scale, int w, int h, std::vector<std::uint8_t>& labels) {
    std::vector<PlanPoint> poly;
    float minY = 1e9f, maxY = -1e9f;
    for (const PlanPoint& p : knob.outline) {
        // Outlines are in cells and labels in pixels, so every point is scaled first.
        poly.push_back({p.x * static_cast<float>(scale), p.y * static_cast<float>(scale)});
        minY = std::min(minY, poly.back().y), maxY = std::max(maxY, poly.back().y);
    }
    std::vector<float> crossings;
    const int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(h - 1, static_cast<int>(std::ceil(maxY)));
    for (int y = y0; y <= y1; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        crossings.clear();
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const PlanPoint& a = poly[i];
            const PlanPoint& b = poly[(i + 1) % poly.size()];
            // A side counts when one end is at or above the row's centre line and the other below
            // it. A corner exactly on the line is thus not counted twice for a side passing
            // through, and level sides drop out before the division by b.y - a.y.
            if ((a.y <= cy) == (b.y <= cy)) continue;
            crossings.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        std::uint8_t* row = labels.data() + static_cast<std::size_t>(y) * w;
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // The first pixel whose centre is at or right of the crossing, and one past the last
            // before the next crossing: 3.2 and 7.6 give 3 and 8, so pixels 3 to 7, with centres
            // 3.5 to 7.5, are inside.
            const int from = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5f)));
            const int to = std::min(w, static_cast<int>(std::ceil(crossings[i + 1] - 0.5f)));
            for (int x = from; x < to; ++x)
                if (row[x] == knob.into) row[x] = static_cast<std::uint8_t>(knob.owner);
        }
    }
}

// A row's stretch of one piece: [start, end).
struct Run {
    int y, start, end;
    std::uint8_t piece;
};

// The end of the stretch of bytes equal to v from x on: eight at a time.
int StretchEnd(const std::uint8_t* row, int x, int w, std::uint8_t v) {
    // Finding the first differing byte from the lowest set bit needs the first byte in memory to
    // be the lowest in the word. Other byte orders use the plain loop below, which also finishes
    // the last few bytes of a row.
    if constexpr (std::endian::native == std::endian::little) {
        // Repeats v in all eight bytes, so the xor is zero exactly where the row matches. If the
        // third byte is the first to differ, the lowest set bit is one of 16 to 23, and dividing
        // by 8 gives 2.
        const std::uint64_t pattern = 0x0101010101010101ull * v;
        for (; x + 8 <= w; x += 8) {
            std::uint64_t word;
            std::memcpy(&word, row + x, 8);
            if (const std::uint64_t diff = word ^ pattern) return x + std::countr_zero(diff) / 8;
        }
    }
    while (x < w && row[x] == v) ++x;
    return x;
}

// Lists the stretches row by row, left to right, leaving out kNoPiece. rowStart has h + 1 entries,
// so the runs of row y are rowStart[y] up to rowStart[y + 1], and an empty row has two equal
// entries. Runs are as long as possible: two that meet in a row belong to different pieces.
std::vector<Run> Runs(const std::vector<std::uint8_t>& labels, int w, int h, std::vector<int>& rowStart) {
    std::vector<Run> runs;
    rowStart.assign(static_cast<std::size_t>(h) + 1, 0);
    for (int y = 0; y < h; ++y) {
        rowStart[static_cast<std::size_t>(y)] = static_cast<int>(runs.size());
        const std::uint8_t* row = labels.data() + static_cast<std::size_t>(y) * w;
        int x = StretchEnd(row, 0, w, kNoPiece);
        while (x < w) {
            const int end = StretchEnd(row, x, w, row[x]);
            runs.push_back({y, x, end, row[x]});
            x = StretchEnd(row, end, w, kNoPiece);
        }
    }
    rowStart[static_cast<std::size_t>(h)] = static_cast<int>(runs.size());
    return runs;
}

// Follows the parents to the region's root and shortens the path on the way, so it writes to
// parent even when used as a lookup.
int Root(std::vector<int>& parent, int i) {
    while (parent[static_cast<std::size_t>(i)] != i) i = parent[static_cast<std::size_t>(i)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
    return i;
}

// Calls touch(a, b) for runs a and b that meet side by side or one above the other.
template <typename F>
void ForEachTouch(const std::vector<Run>& runs, const std::vector<int>& rowStart, int h, F touch) {
    for (int y = 0; y < h; ++y) {
        const int from = rowStart[static_cast<std::size_t>(y)], to = rowStart[static_cast<std::size_t>(y) + 1];
        // Side by side, two runs share one pixel side, hence the length 1. A kNoPiece gap between
        // them breaks the touch.
        for (int i = from; i + 1 < to; ++i)
            if (runs[static_cast<std::size_t>(i)].end == runs[static_cast<std::size_t>(i) + 1].start) touch(i, i + 1, 1);
        if (y + 1 >= h) continue;
        int j = rowStart[static_cast<std::size_t>(y) + 1];
        const int below = rowStart[static_cast<std::size_t>(y) + 2];
        for (int i = from; i < to; ++i) {
            const Run& a = runs[static_cast<std::size_t>(i)];
            while (j < below && runs[static_cast<std::size_t>(j)].end <= a.start) ++j;
            // Both rows are sorted, so j only moves forward, while k starts again from j because
            // one lower run can lie under several upper ones. The length is the shared width: [2,
            // 6) over [4, 9) gives 2. Runs meeting only at a corner do not touch.
            for (int k = j; k < below && runs[static_cast<std::size_t>(k)].start < a.end; ++k) {
                const Run& b = runs[static_cast<std::size_t>(k)];
                touch(i, k, std::min(a.end, b.end) - std::max(a.start, b.start));
            }
        }
    }
}

// Pieces' bits apart from their largest region join the piece they touch most; bits touching no
// other piece (a speck of soft edge) are cleared.
void JoinStrayBits(std::vector<std::uint8_t>& labels, engine::Image& laid, int count) {
    const int w = laid.width, h = laid.height;
    // A bit may join a piece through a region that itself moves in the same round, and so still be
    // apart afterwards. Each round therefore lists the runs afresh, up to four times.
    for (int round = 0; round < 4; ++round) {
        std::vector<int> rowStart;
        std::vector<Run> runs = Runs(labels, w, h, rowStart);
        std::vector<int> parent(runs.size());
        std::iota(parent.begin(), parent.end(), 0);
        ForEachTouch(runs, rowStart, h, [&](int a, int b, int) {
            if (runs[static_cast<std::size_t>(a)].piece != runs[static_cast<std::size_t>(b)].piece) return;
            const int ra = Root(parent, a), rb = Root(parent, b);
            // The smaller index becomes the parent, so a region's root is its first run in reading
            // order.
            if (ra != rb) parent[static_cast<std::size_t>(std::max(ra, rb))] = std::min(ra, rb);
        });
        // Pixels per region, gathered at its root; entries of other runs stay 0.
        std::vector<long long> size(runs.size(), 0);
        for (std::size_t i = 0; i < runs.size(); ++i) size[static_cast<std::size_t>(Root(parent, static_cast<int>(i)))] += runs[i].end - runs[i].start;
        std::vector<int> main(static_cast<std::size_t>(count), -1);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (parent[i] != static_cast<int>(i)) continue;
            int& m = main[runs[i].piece];
            // The strict comparison lets the region met first keep its place when two are equally
            // large.
            if (m < 0 || size[i] > size[static_cast<std::size_t>(m)]) m = static_cast<int>(i);
        }
        int regions = 0;
        for (std::size_t i = 0; i < runs.size(); ++i) regions += parent[i] == static_cast<int>(i);
        int present = 0;
        for (int m : main) present += m >= 0;
        // One region for every piece that has pixels means nothing is apart: 12 pieces in 13
        // regions leave one stray. Pieces without pixels keep -1 in main and are not counted.
        if (regions == present) return;
        // Each stray region's touch with every other piece.
        std::vector<std::vector<long long>> touch(runs.size());
        bool stray = false;
        ForEachTouch(runs, rowStart, h, [&](int a, int b, int length) {
            const Run& ra = runs[static_cast<std::size_t>(a)];
            const Run& rb = runs[static_cast<std::size_t>(b)];
            if (ra.piece == rb.piece) return;
            // The touch is noted from both sides, since either run, or both, may be part of a
            // stray region; runs of a main region are passed over.
            for (const auto& [here, there] : {std::pair{a, &rb}, std::pair{b, &ra}}) {
                const int root = Root(parent, here);
                if (main[runs[static_cast<std::size_t>(here)].piece] == root) continue;
                auto& t = touch[static_cast<std::size_t>(root)];
                if (t.empty()) t.assign(static_cast<std::size_t>(count), 0);
                t[there->piece] += length;
            }
        });
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const int root = Root(parent, static_cast<int>(i));
            if (main[runs[i].piece] == root) continue;
            stray = true;
            const auto& t = touch[static_cast<std::size_t>(root)];
            // An empty tally means no other piece was touched. When two pieces are touched
            // equally, the lower number wins.
            const std::uint8_t to = t.empty() ? kNoPiece : static_cast<std::uint8_t>(std::max_element(t.begin(), t.end()) - t.begin());
            // Only the labels change here; runs, parents and tallies stay as they were at the
            // start of the round, so every run of a stray region goes to the same piece, whatever
            // moved before it.
            std::fill(labels.begin() + static_cast<std::ptrdiff_t>(runs[i].y) * w + runs[i].start,
                      labels.begin() + static_cast<std::ptrdiff_t>(runs[i].y) * w + runs[i].end, to);
            if (to == kNoPiece)
                for (int x = runs[i].start; x < runs[i].end; ++x) laid.at(x, runs[i].y)[3] = 0;
        }
        if (!stray) return;
    }
}

// Clears the alpha of n pixels, two at a time.
void ClearAlpha(std::uint8_t* px, int n) {
    // The mask is built from bytes in memory order, so the fourth and eighth bytes are the ones
    // cleared on either byte order.
    const std::uint8_t keepBytes[8] = {255, 255, 255, 0, 255, 255, 255, 0};
    std::uint64_t keep;
    std::memcpy(&keep, keepBytes, 8);
    int i = 0;
    for (; i + 2 <= n; i += 2, px += 8) {
        std::uint64_t two;
        std::memcpy(&two, px, 8);
        two &= keep;
        std::memcpy(px, &two, 8);
    }
    // px has moved along with the pairs and now points at the one pixel left when n is odd.
    if (i < n) px[3] = 0;
}

}  // namespace

std::vector<std::uint8_t> LabelPixels(engine::Image& laid, const Division& division, const std::vector<Knob>& knobs) {
    const int w = laid.width, h = laid.height;
    std::vector<std::uint8_t> labels(static_cast<std::size_t>(w) * h, kNoPiece);
    // A label is one byte and kNoPiece is reserved, so piece numbers must stay below it. Otherwise
    // the labels come back with no piece anywhere, and laid is unchanged.
    if (division.count() == 0 || division.count() >= kNoPiece) return labels;
    LabelCells(laid, division, labels);
    for (const Knob& k : knobs) DrawKnob(k, division.grid.scale, w, h, labels);
    JoinStrayBits(labels, laid, division.count());
    return labels;
}

// The result is indexed by piece number, with an empty image for a piece that has no pixels. The
// labels must be of the same size as laid.
std::vector<PieceImage> CropPieces(const engine::Image& laid, const std::vector<std::uint8_t>& labels, int count,
                                   int seamOverlap, int opaqueAlpha) {
    const int w = laid.width, h = laid.height, o = std::max(0, seamOverlap);
    std::vector<int> rowStart;
    const std::vector<Run> runs = Runs(labels, w, h, rowStart);
    struct Box {
        // Starts inside out, so the first run sets all four sides; maxX still at -1 marks a piece
        // without runs.
        int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    };
    std::vector<Box> boxes(static_cast<std::size_t>(count));
    std::vector<std::vector<std::size_t>> own(boxes.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Run& r = runs[i];
        if (r.piece >= count) continue;
        Box& b = boxes[r.piece];
        b.minX = std::min(b.minX, r.start), b.maxX = std::max(b.maxX, r.end - 1);
        b.minY = std::min(b.minY, r.y), b.maxY = std::max(b.maxY, r.y);
        // Runs are added in row order, which the moving window over the rows below relies on.
        own[r.piece].push_back(i);
    }
    std::vector<PieceImage> out(boxes.size());
    std::vector<std::pair<int, int>> reach;
    for (std::size_t p = 0; p < boxes.size(); ++p) {
        const Box& b = boxes[p];
        if (b.maxX < 0) continue;
        // The crop holds the piece and its reach over the edges, inside the picture.
        const int x0 = std::max(0, b.minX - o), y0 = std::max(0, b.minY - o);
        const int x1 = std::min(w - 1, b.maxX + o), y1 = std::min(h - 1, b.maxY + o);
        // Both ends are inclusive: columns 10 to 19 with a reach of 2 give 8 to 21, a width of 14,
        // unless the picture's edge cuts it short.
        const int cw = x1 - x0 + 1, ch = y1 - y0 + 1;
        PieceImage& piece = out[p];
        piece.image = engine::Image{cw, ch};
        // Filled row by row as it is made, never zeroed first.
        piece.image.rgba.reserve(static_cast<std::size_t>(cw) * ch * 4);
        piece.image.bled = laid.bled;
        piece.offsetX = x0;
        piece.offsetY = y0;
        const std::vector<std::size_t>& mine = own[p];
        std::size_t first = 0;  // the first of the piece's runs within reach of the row
        int opaque = 0;
        for (int y = y0; y <= y1; ++y) {
            const std::uint8_t* src = laid.at(x0, y);
            // The whole row is copied, neighbours' pixels included; what lies out of reach is
            // cleared afterwards. The row must be appended before dst is taken, since at() points
            // into it.
            piece.image.rgba.insert(piece.image.rgba.end(), src, src + static_cast<std::size_t>(cw) * 4);
            std::uint8_t* dst = piece.image.at(0, y - y0);
            // The piece's own stretches of the rows within reach, widened by the reach: outside
            // them the crop is clear. Clear pixels of the laid figure stay clear, so the reach never
            // goes past the outline.
            while (first < mine.size() && runs[mine[first]].y < y - o) ++first;
            reach.clear();
            for (std::size_t i = first; i < mine.size() && runs[mine[i]].y <= y + o; ++i)
                reach.emplace_back(std::max(x0, runs[mine[i]].start - o) - x0, std::min(x1 + 1, runs[mine[i]].end + o) - x0);
            // The window holds runs of up to 2 * o + 1 rows, ordered by row, while the sweep below
            // needs them ordered by start.
            std::sort(reach.begin(), reach.end());
            int covered = 0;
            // covered is the end of what is kept so far, so only gaps are cleared: in a crop 16
            // wide, (0, 4), (3, 9) and (12, 14) clear columns 9 to 11 here, and 14 and 15 after
            // the loop.
            for (const auto& [from, to] : reach) {
                if (from > covered) ClearAlpha(dst + 4 * covered, from - covered);
                covered = std::max(covered, to);
            }
            if (cw > covered) ClearAlpha(dst + 4 * covered, cw - covered);
            // The piece's own opaque pixels, counted from the row just copied.
            for (std::size_t i = first; i < mine.size() && runs[mine[i]].y <= y; ++i) {
                // The window also holds runs of the rows above, which are passed over. Pixels
                // gained by the overlap are not counted, so neighbouring pieces never count the
                // same pixel twice.
                const Run& r = runs[mine[i]];
                if (r.y != y) continue;
                for (int x = r.start - x0; x < r.end - x0; ++x) opaque += dst[4 * x + 3] >= opaqueAlpha;
            }
        }
        piece.opaquePixels = opaque;
    }
    return out;
}

}  // namespace yapboz
