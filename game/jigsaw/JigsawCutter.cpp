#include "game/jigsaw/JigsawCutter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/core/Random.h"

namespace yapboz {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kMaxTabSize = 0.26f;
constexpr int kMaxCellsPerSide = 16;

struct Point {
    float x;
    float y;
};

struct Box {
    int minX = 0, minY = 0, maxX = -1, maxY = -1;  // inclusive
    bool empty() const { return maxX < minX || maxY < minY; }
    void Add(int x, int y) {
        if (empty()) {
            minX = maxX = x;
            minY = maxY = y;
            return;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    void Add(const Box& other) {
        if (other.empty()) return;
        Add(other.minX, other.minY);
        Add(other.maxX, other.maxY);
    }
};

struct Grid {
    int columns;
    int rows;
    float left;
    float top;
    float cellW;
    float cellH;

    int Cells() const { return columns * rows; }
    // Cells beyond the box edges reach to the picture's border, so faint pixels outside the
    // opaque box still find a piece.
    int CellOf(int x, int y) const {
        const int c = std::clamp(static_cast<int>(std::floor((x + 0.5f - left) / cellW)), 0, columns - 1);
        const int r = std::clamp(static_cast<int>(std::floor((y + 0.5f - top) / cellH)), 0, rows - 1);
        return r * columns + c;
    }
};

Box OpaqueBounds(const engine::Image& figure, int opaqueAlpha) {
    Box box;
    for (int y = 0; y < figure.height; ++y) {
        const std::uint8_t* alpha = figure.at(0, y) + 3;
        int first = 0, last = figure.width - 1;
        while (first < figure.width && alpha[4 * first] < opaqueAlpha) ++first;
        if (first == figure.width) continue;
        while (alpha[4 * last] < opaqueAlpha) --last;
        box.Add(first, y);
        box.Add(last, y);
    }
    return box;
}

void AppendCubic(std::vector<Point>& out, Point p0, Point c1, Point c2, Point p1, int steps) {
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float s = 1.0f - t;
        const float a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
        out.push_back({a * p0.x + b * c1.x + c * c2.x + d * p1.x, a * p0.y + b * c1.y + c * c2.y + d * p1.y});
    }
}

// The knob in units of its depth: u along the edge from the knob's centre, v away from the edge.
// A shoulder eases into a pinched neck, then a round head overhangs it, reaching v = 1.
std::vector<Point> KnobShape(float headShift, float headRadius, float depthPixels) {
    const float beta = kPi / 4;
    const float hc = 1.0f - headRadius;
    const float cb = std::cos(beta), sb = std::sin(beta);
    const float neck = 0.25f;
    const Point p0{-0.95f, 0}, c1{-0.55f, 0};
    const Point p1{headShift - headRadius * cb, hc - headRadius * sb};
    const Point c2{p1.x + neck * cb, p1.y - neck * sb};
    const Point p2{headShift + headRadius * cb, hc - headRadius * sb};
    const Point c3{p2.x - neck * cb, p2.y - neck * sb};
    const Point c4{0.55f, 0}, p3{0.95f, 0};

    const int curveSteps = 24;
    const float sweep = kPi + 2 * beta;
    const int arcSteps = std::max(24, static_cast<int>(sweep * headRadius * depthPixels / 1.5f));

    std::vector<Point> shape{p0};
    AppendCubic(shape, p0, c1, c2, p1, curveSteps);
    for (int i = 1; i <= arcSteps; ++i) {
        const float theta = kPi + beta - sweep * static_cast<float>(i) / static_cast<float>(arcSteps);
        shape.push_back({headShift + headRadius * std::cos(theta), hc + headRadius * std::sin(theta)});
    }
    AppendCubic(shape, p2, c3, c4, p3, curveSteps);
    return shape;
}

// A stretch of a row's pixels: [start, end).
struct Stretch {
    int start, end;
};

// The visible (alpha > 0) and the solid (alpha >= opaqueAlpha) stretches of every row: the cutter
// reads the picture's alpha once and then works on these, a few thousand, not on a million pixels.
struct AlphaRuns {
    std::vector<Stretch> visible, solid;
    std::vector<int> visibleRow, solidRow;  // height + 1 entries: each row's first stretch
    Box visibleBox, solidBox;
};

// Four pixels at once, two to a word: whether all are clear, or all at least as opaque as the
// threshold that solidAdd was made for (each alpha plus 256 - threshold carries into bit 8).
std::uint64_t Load8(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native != std::endian::little) {
        std::uint64_t r = 0;
        for (int k = 0; k < 8; ++k) r |= static_cast<std::uint64_t>(p[k]) << (8 * k);
        v = r;
    }
    return v;
}
constexpr std::uint64_t kAlphaBytes = 0xff000000ff000000ull;  // the alphas of two pixels in a word
bool FourClear(const std::uint8_t* px) { return ((Load8(px) | Load8(px + 8)) & kAlphaBytes) == 0; }
bool FourOpaque(const std::uint8_t* px) { return (Load8(px) & Load8(px + 8) & kAlphaBytes) == kAlphaBytes; }
bool FourSolid(const std::uint8_t* px, std::uint64_t solidAdd) {
    constexpr std::uint64_t kLow = 0x000000ff000000ffull, kCarry = 0x0000010000000100ull;
    const std::uint64_t a = (((Load8(px) >> 24) & kLow) + solidAdd) & (((Load8(px + 8) >> 24) & kLow) + solidAdd);
    return (a & kCarry) == kCarry;
}

AlphaRuns ScanAlpha(const engine::Image& figure, int opaqueAlpha) {
    AlphaRuns out;
    const std::uint64_t solidAdd = static_cast<std::uint64_t>(256 - opaqueAlpha) * 0x0000000100000001ull;
    const int w = figure.width, h = figure.height;
    out.visibleRow.assign(static_cast<std::size_t>(h) + 1, 0);
    out.solidRow.assign(static_cast<std::size_t>(h) + 1, 0);
    for (int y = 0; y < h; ++y) {
        out.visibleRow[static_cast<std::size_t>(y)] = static_cast<int>(out.visible.size());
        out.solidRow[static_cast<std::size_t>(y)] = static_cast<int>(out.solid.size());
        const std::uint8_t* pixels = figure.at(0, y);
        const std::uint8_t* alpha = pixels + 3;
        for (int x = 0; x < w;) {
            while (x + 4 <= w && FourClear(pixels + 4 * x)) x += 4;
            while (x < w && alpha[4 * x] == 0) ++x;
            if (x == w) break;
            const int start = x;
            // Inside a visible stretch: faint and solid stretches take turns.
            while (x < w && alpha[4 * x] != 0) {
                while (x < w && alpha[4 * x] != 0 && alpha[4 * x] < opaqueAlpha) ++x;
                if (x == w || alpha[4 * x] == 0) break;
                const int solidStart = x;
                while (x + 4 <= w && FourSolid(pixels + 4 * x, solidAdd)) x += 4;
                while (x < w && alpha[4 * x] >= opaqueAlpha) ++x;
                out.solid.push_back({solidStart, x});
                out.solidBox.Add(solidStart, y);
                out.solidBox.Add(x - 1, y);
            }
            out.visible.push_back({start, x});
            out.visibleBox.Add(start, y);
            out.visibleBox.Add(x - 1, y);
        }
    }
    out.visibleRow[static_cast<std::size_t>(h)] = static_cast<int>(out.visible.size());
    out.solidRow[static_cast<std::size_t>(h)] = static_cast<int>(out.solid.size());
    return out;
}

// The grid cell of every pixel, row by row, as spans of one cell each (a grid has at most 16 x 16
// cells and a row crosses a few of them and of the knobs).
struct CellSpan {
    int start;  // up to the next span's start, or the row's end
    int cell;
};
struct CellRows {
    int width = 0;
    std::vector<CellSpan> spans;
    std::vector<int> row;  // height + 1 entries: each row's first span
    int End(std::size_t i, int y) const {
        return static_cast<int>(i) + 1 < row[static_cast<std::size_t>(y) + 1] ? spans[i + 1].start : width;
    }
};

// Pixels [x0, x1) of row y that change sides between cells a and b.
struct Flip {
    int y, x0, x1;
    int a, b;
};

// Even-odd fill over pixel centres; every pixel inside changes sides between cells a and b.
void FlipInside(std::vector<Flip>& flips, int width, int height, const std::vector<Point>& poly, int a, int b) {
    float minY = poly[0].y, maxY = poly[0].y;
    for (const Point& p : poly) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(maxY)));
    if (y1 < y0) return;
    // Each edge once, over the scanlines it may cross (the test itself decides), bucketed by row.
    std::vector<std::pair<int, float>> hits;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Point& p = poly[i];
        const Point& q = poly[(i + 1) % poly.size()];
        const int from = std::max(y0, static_cast<int>(std::floor(std::min(p.y, q.y))) - 1);
        const int to = std::min(y1, static_cast<int>(std::ceil(std::max(p.y, q.y))) + 1);
        for (int y = from; y <= to; ++y) {
            const float yc = y + 0.5f;
            if ((p.y <= yc) != (q.y <= yc)) hits.emplace_back(y, p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y));
        }
    }
    std::sort(hits.begin(), hits.end());
    std::vector<float> crossings;
    for (std::size_t h = 0; h < hits.size();) {
        const int y = hits[h].first;
        crossings.clear();
        for (; h < hits.size() && hits[h].first == y; ++h) crossings.push_back(hits[h].second);
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int x0 = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5f)));
            const int x1 = std::min(width, static_cast<int>(std::ceil(crossings[i + 1] - 0.5f)));
            if (x0 < x1) flips.push_back({y, x0, x1, a, b});
        }
    }
}

// Which grid cell every pixel of the picture falls in once the knobs are cut.
CellRows CutCells(int width, int height, const Grid& grid, std::uint32_t seed, const JigsawOptions& options) {
    std::vector<Flip> flips;
    engine::SplitMix64 random(seed);
    const float tabSize = std::clamp(options.tabSize, 0.0f, kMaxTabSize);
    const float shiftJitter = std::clamp(options.tabShiftJitter, 0.0f, 0.05f);
    const float sizeJitter = std::clamp(options.tabSizeJitter, 0.0f, 0.15f);
    const float shortSide = std::min(grid.cellW, grid.cellH);

    // One knob per inner edge; the draws are made even for a flat knob so that the other edges
    // keep their shapes whatever the options.
    auto cutEdge = [&](bool vertical, int c, int r) {
        const bool outward = random.Coin();
        const float shift = random.Signed() * shiftJitter;
        const float size = 1.0f + random.Signed() * sizeJitter;
        const float headShift = random.Signed() * 0.06f;
        const float headRadius = 0.48f * (1.0f + random.Signed() * 0.06f);
        const float depth = tabSize * shortSide * size;
        if (depth < 1.0f) return;

        const float length = vertical ? grid.cellH : grid.cellW;
        const float along = length * (0.5f + shift);
        const float sign = outward ? 1.0f : -1.0f;
        std::vector<Point> poly = KnobShape(headShift, headRadius, depth);
        const float edgeX = grid.left + (vertical ? (c + 1) * grid.cellW : c * grid.cellW);
        const float edgeY = grid.top + (vertical ? r * grid.cellH : (r + 1) * grid.cellH);
        for (Point& p : poly) {
            const float u = along + p.x * depth;
            const float v = sign * p.y * depth;
            p = vertical ? Point{edgeX + v, edgeY + u} : Point{edgeX + u, edgeY + v};
        }
        const int here = r * grid.columns + c;
        const int there = vertical ? here + 1 : here + grid.columns;
        FlipInside(flips, width, height, poly, here, there);
    };
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c + 1 < grid.columns; ++c) cutEdge(true, c, r);
    for (int r = 0; r + 1 < grid.rows; ++r)
        for (int c = 0; c < grid.columns; ++c) cutEdge(false, c, r);
    // Flips of one row in the order the knobs were cut, since one may undo part of another.
    std::stable_sort(flips.begin(), flips.end(), [](const Flip& p, const Flip& q) { return p.y < q.y; });

    // Where the columns start along every row.
    std::vector<CellSpan> columns;
    for (int x = 0; x < width; ++x) {
        const int c = grid.CellOf(x, 0) % grid.columns;
        if (columns.empty() || columns.back().cell != c) columns.push_back({x, c});
    }
    CellRows out;
    out.width = width;
    out.row.assign(static_cast<std::size_t>(height) + 1, 0);
    std::vector<CellSpan> row;
    std::size_t f = 0;
    auto endOf = [&](std::size_t i) { return i + 1 < row.size() ? row[i + 1].start : width; };
    // Splits the row's spans so that one starts at x.
    auto split = [&](int x) {
        if (x >= width) return;
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (row[i].start == x) return;
            if (row[i].start < x && x < endOf(i)) {
                row.insert(row.begin() + static_cast<std::ptrdiff_t>(i) + 1, CellSpan{x, row[i].cell});
                return;
            }
        }
    };
    for (int y = 0; y < height; ++y) {
        const int rowStart = grid.CellOf(0, y) - columns[0].cell;
        row.clear();
        for (const CellSpan& c : columns) row.push_back({c.start, rowStart + c.cell});
        for (; f < flips.size() && flips[f].y == y; ++f) {
            const Flip& flip = flips[f];
            split(flip.x0);
            split(flip.x1);
            for (CellSpan& span : row) {
                if (span.start < flip.x0 || span.start >= flip.x1) continue;
                if (span.cell == flip.a)
                    span.cell = flip.b;
                else if (span.cell == flip.b)
                    span.cell = flip.a;
            }
        }
        out.row[static_cast<std::size_t>(y)] = static_cast<int>(out.spans.size());
        for (const CellSpan& span : row)
            if (out.spans.size() == static_cast<std::size_t>(out.row[static_cast<std::size_t>(y)]) || out.spans.back().cell != span.cell)
                out.spans.push_back(span);
    }
    out.row[static_cast<std::size_t>(height)] = static_cast<int>(out.spans.size());
    return out;
}

struct CellStats {
    std::vector<long long> opaque, visible, sumX, sumY;
    std::vector<Box> bounds;                // visible pixels
    std::vector<long long> sharedVisible;   // cells x cells: neighbouring pixel pairs, both visible
    std::vector<long long> sharedAll;       // cells x cells: neighbouring pixel pairs
};

CellStats MeasureCells(const engine::Image& figure, const AlphaRuns& runs, const CellRows& cells, int cellCount) {
    CellStats s;
    const std::size_t n = static_cast<std::size_t>(cellCount);
    s.opaque.assign(n, 0);
    s.visible.assign(n, 0);
    s.sumX.assign(n, 0);
    s.sumY.assign(n, 0);
    s.bounds.assign(n, Box{});
    s.sharedVisible.assign(n * n, 0);
    s.sharedAll.assign(n * n, 0);
    const int w = figure.width, h = figure.height;
    auto share = [&](int a, int b, long long all, long long bothVisible) {
        const std::size_t i = static_cast<std::size_t>(a) * n + b, j = static_cast<std::size_t>(b) * n + a;
        s.sharedAll[i] += all;
        s.sharedAll[j] += all;
        s.sharedVisible[i] += bothVisible;
        s.sharedVisible[j] += bothVisible;
    };
    auto alphaAt = [&](int x, int y) { return figure.at(x, y)[3]; };
    for (int y = 0; y < h; ++y) {
        const std::size_t first = static_cast<std::size_t>(cells.row[static_cast<std::size_t>(y)]);
        const std::size_t last = static_cast<std::size_t>(cells.row[static_cast<std::size_t>(y) + 1]);
        // The visible and solid stretches of each span.
        int v = runs.visibleRow[static_cast<std::size_t>(y)], o = runs.solidRow[static_cast<std::size_t>(y)];
        const int vEnd = runs.visibleRow[static_cast<std::size_t>(y) + 1], oEnd = runs.solidRow[static_cast<std::size_t>(y) + 1];
        for (std::size_t i = first; i < last; ++i) {
            const int cell = cells.spans[i].cell, x0 = cells.spans[i].start, x1 = cells.End(i, y);
            long long visible = 0, opaque = 0, sumX = 0;
            int firstX = -1, lastX = -1;
            for (; v < vEnd; ++v) {
                const Stretch& r = runs.visible[static_cast<std::size_t>(v)];
                if (r.start >= x1) break;
                const int a = std::max(r.start, x0), b = std::min(r.end, x1);
                if (a < b) {
                    visible += b - a;
                    sumX += static_cast<long long>(a + b - 1) * (b - a) / 2;
                    if (firstX < 0) firstX = a;
                    lastX = b - 1;
                }
                if (r.end > x1) break;  // reaches into the next span
            }
            for (; o < oEnd; ++o) {
                const Stretch& r = runs.solid[static_cast<std::size_t>(o)];
                if (r.start >= x1) break;
                opaque += std::max(0, std::min(r.end, x1) - std::max(r.start, x0));
                if (r.end > x1) break;
            }
            if (visible > 0) {
                s.visible[cell] += visible;
                s.opaque[cell] += opaque;
                s.sumX[cell] += sumX;
                s.sumY[cell] += visible * y;
                s.bounds[cell].Add(firstX, y);
                s.bounds[cell].Add(lastX, y);
            }
            if (i > first) share(cells.spans[i - 1].cell, cell, 1, alphaAt(x0 - 1, y) > 0 && alphaAt(x0, y) > 0);
        }
        if (y + 1 >= h) continue;
        // Against the row below: where the cells differ, each pixel pair is shared.
        std::size_t i = first, j = last;
        const std::size_t jLast = static_cast<std::size_t>(cells.row[static_cast<std::size_t>(y) + 2]);
        for (int x = 0; x < w;) {
            const int end = std::min(cells.End(i, y), cells.End(j, y + 1));
            const int a = cells.spans[i].cell, b = cells.spans[j].cell;
            if (a != b) {
                const std::uint8_t* above = figure.at(x, y) + 3;
                const std::uint8_t* below = figure.at(x, y + 1) + 3;
                long long both = 0;
                for (int k = 0; k < end - x; ++k) both += above[4 * k] > 0 && below[4 * k] > 0;
                share(a, b, end - x, both);
            }
            x = end;
            if (x == cells.End(i, y) && i + 1 < last) ++i;
            if (x == cells.End(j, y + 1) && j + 1 < jLast) ++j;
        }
    }
    return s;
}

// Groups cells into pieces: a cell without a visible pixel belongs to none; a piece below the
// minimum area joins the neighbour it shares the longest visible cut with (then the longest cut at
// all, then the nearest).
struct Grouping {
    std::vector<int> group;  // of every cell, -1 for none
    double minArea = 0;      // opaque pixels a piece must hold
};

Grouping MergeSlivers(const CellStats& s, float minAreaShare) {
    const int n = static_cast<int>(s.opaque.size());
    Grouping result;
    std::vector<int>& group = result.group;
    group.assign(n, -1);
    std::vector<std::vector<int>> members(n);
    long long totalOpaque = 0;
    int live = 0;
    for (int i = 0; i < n; ++i) {
        if (s.visible[i] == 0) continue;
        group[i] = i;
        members[i].push_back(i);
        totalOpaque += s.opaque[i];
        ++live;
    }
    if (live == 0) return result;
    const double threshold = minAreaShare * static_cast<double>(totalOpaque) / live;
    result.minArea = threshold;

    auto sum = [&](int g, const std::vector<long long>& v) {
        long long t = 0;
        for (int m : members[g]) t += v[m];
        return t;
    };
    auto shared = [&](int g, int h, const std::vector<long long>& m) {
        long long t = 0;
        for (int a : members[g])
            for (int b : members[h]) t += m[static_cast<std::size_t>(a) * n + b];
        return t;
    };
    auto centroid = [&](int g) {
        const double count = static_cast<double>(sum(g, s.visible));
        return Point{static_cast<float>(sum(g, s.sumX) / count), static_cast<float>(sum(g, s.sumY) / count)};
    };

    while (live > 1) {
        int sliver = -1;
        long long smallest = 0;
        for (int g = 0; g < n; ++g) {
            if (members[g].empty()) continue;
            const long long area = sum(g, s.opaque);
            if ((area < threshold || area == 0) && (sliver < 0 || area < smallest)) {
                sliver = g;
                smallest = area;
            }
        }
        if (sliver < 0) break;

        const Point from = centroid(sliver);
        int best = -1;
        long long bestVisible = 0, bestAll = 0;
        float bestDistance = 0;
        for (int g = 0; g < n; ++g) {
            if (g == sliver || members[g].empty()) continue;
            const long long vis = shared(sliver, g, s.sharedVisible);
            const long long all = shared(sliver, g, s.sharedAll);
            const Point to = centroid(g);
            const float distance = (to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y);
            const bool better = best < 0 || vis > bestVisible || (vis == bestVisible && all > bestAll) ||
                                (vis == bestVisible && all == bestAll && distance < bestDistance);
            if (better) {
                best = g;
                bestVisible = vis;
                bestAll = all;
                bestDistance = distance;
            }
        }
        for (int m : members[sliver]) group[m] = best;
        members[best].insert(members[best].end(), members[sliver].begin(), members[sliver].end());
        members[sliver].clear();
        --live;
    }
    return result;
}

// Union-find, for labelling connected regions in one pass.
struct Regions {
    std::vector<int> parent;
    int Find(int i) {
        while (parent[i] != i) {
            parent[i] = parent[parent[i]];
            i = parent[i];
        }
        return i;
    }
    void Join(int a, int b) {
        a = Find(a);
        b = Find(b);
        if (a != b) parent[std::max(a, b)] = std::min(a, b);
    }
};

// A run of a row's visible pixels that belong to one piece: the cutter works on runs, not on
// pixels, since a picture has a few thousand of them.
struct Run {
    int y, start, end;  // pixels [start, end) of row y
    int piece;
    int opaque;                    // pixels with alpha >= opaqueAlpha
    int opaqueMin, opaqueMax;      // their extent along the row (min > max without any)
};

// The runs of the figure's visible pixels, row by row, split where the piece changes.
std::vector<Run> PieceRuns(const AlphaRuns& alpha, const CellRows& cells, const std::vector<int>& pieceOfCell) {
    std::vector<Run> runs;
    const int h = static_cast<int>(cells.row.size()) - 1;
    for (int y = 0; y < h; ++y) {
        std::size_t i = static_cast<std::size_t>(cells.row[static_cast<std::size_t>(y)]);
        const std::size_t firstRun = runs.size();
        for (int v = alpha.visibleRow[static_cast<std::size_t>(y)]; v < alpha.visibleRow[static_cast<std::size_t>(y) + 1]; ++v) {
            const Stretch& r = alpha.visible[static_cast<std::size_t>(v)];
            bool open = false;  // a run of this stretch is being built
            for (int x = r.start; x < r.end;) {
                while (cells.End(i, y) <= x) ++i;
                const int end = std::min(r.end, cells.End(i, y));
                const int piece = std::max(0, pieceOfCell[static_cast<std::size_t>(cells.spans[i].cell)]);
                if (open && runs.back().piece == piece) {
                    runs.back().end = end;
                } else {
                    runs.push_back({y, x, end, piece, 0, cells.width, -1});
                    open = true;
                }
                x = end;
            }
        }
        // The solid pixels of each run.
        int o = alpha.solidRow[static_cast<std::size_t>(y)];
        const int oEnd = alpha.solidRow[static_cast<std::size_t>(y) + 1];
        for (std::size_t k = firstRun; k < runs.size(); ++k) {
            Run& run = runs[k];
            for (; o < oEnd; ++o) {
                const Stretch& q = alpha.solid[static_cast<std::size_t>(o)];
                if (q.start >= run.end) break;
                const int a = std::max(q.start, run.start), b = std::min(q.end, run.end);
                if (a < b) {
                    run.opaque += b - a;
                    run.opaqueMin = std::min(run.opaqueMin, a);
                    run.opaqueMax = std::max(run.opaqueMax, b - 1);
                }
                if (q.end > run.end) break;
            }
        }
    }
    return runs;
}

// Joins runs of one piece that meet end to start, so that every run is as long as it can be.
void MergeTouchingRuns(std::vector<Run>& runs) {
    std::size_t out = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        if (out > 0) {
            Run& last = runs[out - 1];
            if (last.y == runs[r].y && last.end == runs[r].start && last.piece == runs[r].piece) {
                last.end = runs[r].end;
                last.opaque += runs[r].opaque;
                last.opaqueMin = std::min(last.opaqueMin, runs[r].opaqueMin);
                last.opaqueMax = std::max(last.opaqueMax, runs[r].opaqueMax);
                continue;
            }
        }
        runs[out++] = runs[r];
    }
    runs.resize(out);
}

// Calls touch(a, b, pairs) for every two runs with 4-neighbouring pixels: pairs is how many such
// pixel pairs they share (1 side by side, the overlap for runs in rows one above the other).
template <typename Touch>
void ForEachTouch(const std::vector<Run>& runs, Touch touch) {
    std::size_t previous = 0, previousEnd = 0, current = 0;  // the row above: [previous, previousEnd)
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const Run& run = runs[r];
        if (r == 0 || run.y != runs[r - 1].y) {
            const bool adjacent = r > 0 && run.y == runs[r - 1].y + 1;
            previous = adjacent ? current : r;
            previousEnd = r;
            current = r;
        } else if (runs[r - 1].end == run.start) {
            touch(r - 1, r, 1);
        }
        while (previous < previousEnd && runs[previous].end <= run.start) ++previous;
        for (std::size_t j = previous; j < previousEnd && runs[j].start < run.end; ++j)
            touch(j, r, std::min(runs[j].end, run.end) - std::max(runs[j].start, run.start));
    }
}

// The 4-connected regions of runs of one piece; runs must be as long as they can be. Regions
// are numbered in the order of their first pixel.
std::vector<int> RunRegions(const std::vector<Run>& runs, int& regionCount) {
    Regions regions;
    regions.parent.resize(runs.size());
    for (std::size_t r = 0; r < runs.size(); ++r) regions.parent[r] = static_cast<int>(r);
    ForEachTouch(runs, [&](std::size_t a, std::size_t b, int) {
        if (runs[a].piece == runs[b].piece) regions.Join(static_cast<int>(a), static_cast<int>(b));
    });
    std::vector<int> regionOf(runs.size()), idOfRoot(runs.size(), -1);
    regionCount = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const int root = regions.Find(static_cast<int>(r));
        if (idOfRoot[root] < 0) idOfRoot[root] = regionCount++;
        regionOf[r] = idOfRoot[root];
    }
    return regionOf;
}

// A cell can cut off a bit of the figure that hangs on another piece (a fin tip, the end of a
// leg). Every bit that is not its piece's largest goes to the piece it touches most, until each
// piece is one region; a bit that touches no other piece stays where it is.
void JoinStrayBits(std::vector<Run>& runs, int pieceCount) {
    for (int round = 0; round < 4; ++round) {
        MergeTouchingRuns(runs);
        int count = 0;
        const std::vector<int> regionOf = RunRegions(runs, count);
        std::vector<long long> size(static_cast<std::size_t>(count), 0);
        std::vector<int> pieceOfRegion(static_cast<std::size_t>(count), -1);
        for (std::size_t r = 0; r < runs.size(); ++r) {
            size[regionOf[r]] += runs[r].end - runs[r].start;
            pieceOfRegion[regionOf[r]] = runs[r].piece;
        }
        std::vector<int> largest(static_cast<std::size_t>(pieceCount), -1);
        for (int r = 0; r < count; ++r) {
            int& best = largest[pieceOfRegion[r]];
            if (best < 0 || size[r] > size[best]) best = r;
        }
        // Touches between a stray region and other pieces, counted in pixel pairs along its
        // border. Each touch is one (region, piece) key; sorted, equal keys lie together.
        std::vector<std::pair<std::uint64_t, long long>> touches;
        auto key = [](int region, int piece) {
            return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(region)) << 32) | static_cast<std::uint32_t>(piece);
        };
        ForEachTouch(runs, [&](std::size_t a, std::size_t b, int pairs) {
            const int pa = runs[a].piece, pb = runs[b].piece;
            if (pa == pb) return;
            if (largest[pa] != regionOf[a]) touches.emplace_back(key(regionOf[a], pb), pairs);
            if (largest[pb] != regionOf[b]) touches.emplace_back(key(regionOf[b], pa), pairs);
        });
        std::vector<int> moveTo(static_cast<std::size_t>(count), -1);
        std::vector<long long> most(static_cast<std::size_t>(count), 0);
        std::sort(touches.begin(), touches.end());
        for (std::size_t t = 0; t < touches.size();) {
            std::size_t end = t;
            long long n = 0;
            for (; end < touches.size() && touches[end].first == touches[t].first; ++end) n += touches[end].second;
            const auto region = static_cast<std::size_t>(touches[t].first >> 32);
            if (n > most[region]) {
                most[region] = n;
                moveTo[region] = static_cast<int>(touches[t].first & 0xffffffffu);
            }
            t = end;
        }
        bool moved = false;
        for (std::size_t r = 0; r < runs.size(); ++r)
            if (moveTo[regionOf[r]] >= 0) {
                runs[r].piece = moveTo[regionOf[r]];
                moved = true;
            }
        if (!moved) return;
    }
}

// Pieces too narrow or too small for a child's fingers and eyes join the neighbour they share
// the longest cut with, smallest first, until every piece is readable or one is left. Returns the
// piece each piece ends up in.
std::vector<int> MergeUnreadable(const std::vector<Run>& runs, int pieceCount, int minSide, float minShare) {
    const std::size_t n = static_cast<std::size_t>(pieceCount);
    std::vector<long long> area(n, 0);
    std::vector<Box> box(n);
    std::vector<long long> shared(n * n, 0);
    for (const Run& run : runs) {
        if (run.opaque == 0) continue;
        const auto p = static_cast<std::size_t>(run.piece);
        area[p] += run.opaque;
        box[p].Add(run.opaqueMin, run.y);
        box[p].Add(run.opaqueMax, run.y);
    }
    ForEachTouch(runs, [&](std::size_t a, std::size_t b, int pairs) {
        if (runs[a].piece == runs[b].piece) return;
        const auto p = static_cast<std::size_t>(runs[a].piece), q = static_cast<std::size_t>(runs[b].piece);
        shared[p * n + q] += pairs;
        shared[q * n + p] += pairs;
    });
    std::vector<int> into(n);
    for (std::size_t p = 0; p < n; ++p) into[p] = static_cast<int>(p);
    std::vector<bool> live(n, false), stuck(n, false);
    for (std::size_t p = 0; p < n; ++p) live[p] = area[p] > 0 || !box[p].empty();
    for (;;) {
        long long total = 0;
        int liveCount = 0;
        for (std::size_t p = 0; p < n; ++p)
            if (live[p]) {
                total += area[p];
                ++liveCount;
            }
        if (liveCount <= 1) break;
        const double minArea = minShare * static_cast<double>(total) / liveCount;
        auto unreadable = [&](std::size_t p) {
            const int side = box[p].empty() ? 0 : std::min(box[p].maxX - box[p].minX, box[p].maxY - box[p].minY) + 1;
            return static_cast<double>(area[p]) < minArea || side < minSide;
        };
        int worst = -1;
        for (std::size_t p = 0; p < n; ++p)
            if (live[p] && !stuck[p] && unreadable(p) && (worst < 0 || area[p] < area[static_cast<std::size_t>(worst)]))
                worst = static_cast<int>(p);
        if (worst < 0) break;
        const auto from = static_cast<std::size_t>(worst);
        int target = -1;
        for (std::size_t q = 0; q < n; ++q)
            if (live[q] && q != from && shared[from * n + q] > 0 &&
                (target < 0 || shared[from * n + q] > shared[from * n + static_cast<std::size_t>(target)]))
                target = static_cast<int>(q);
        if (target < 0) {
            stuck[from] = true;  // touches nothing: merging would only make it two bits
            continue;
        }
        const auto to = static_cast<std::size_t>(target);
        area[to] += area[from];
        box[to].Add(box[from]);
        for (std::size_t q = 0; q < n; ++q) {
            shared[to * n + q] += shared[from * n + q];
            shared[q * n + to] += shared[q * n + from];
            shared[from * n + q] = shared[q * n + from] = 0;
        }
        shared[to * n + to] = 0;
        live[from] = false;
        for (int& p : into)
            if (p == worst) p = target;
        stuck.assign(n, false);  // a bigger neighbour may now take a piece that was stuck
    }
    return into;
}

// A window mask at one bit a pixel, 64 pixels a word, each row padded to whole words with clear
// bits: a wide dilation is then a few shifts and ORs of words instead of a pass per pixel.
struct BitMask {
    int w = 0, h = 0, words = 0;
    std::vector<std::uint64_t> bits;
    BitMask(int width, int height) : w(width), h(height), words((width + 63) / 64), bits(static_cast<std::size_t>(words) * height, 0) {}
    std::uint64_t* Row(int y) { return bits.data() + static_cast<std::size_t>(y) * words; }
    const std::uint64_t* Row(int y) const { return bits.data() + static_cast<std::size_t>(y) * words; }
    bool At(int x, int y) const { return (Row(y)[x >> 6] >> (x & 63)) & 1u; }
    // The padding past w stays clear: it is outside the window.
    std::uint64_t LastWordMask() const { return w % 64 ? (std::uint64_t{1} << (w % 64)) - 1 : ~std::uint64_t{0}; }
    void Invert() {
        const std::uint64_t last = LastWordMask();
        for (int y = 0; y < h; ++y) {
            std::uint64_t* row = Row(y);
            for (int i = 0; i < words; ++i) row[i] = ~row[i];
            row[words - 1] &= last;
        }
    }
};

// Each pixel's neighbours along one row of words, clear beyond its ends: fromLeft[x] = in[x - 1],
// fromRight[x] = in[x + 1].
void RowNeighbours(const std::uint64_t* in, std::uint64_t* fromLeft, std::uint64_t* fromRight, int words) {
    for (int i = 0; i < words; ++i) {
        fromLeft[i] = (in[i] << 1) | (i > 0 ? in[i - 1] >> 63 : 0);
        fromRight[i] = (in[i] >> 1) | (i + 1 < words ? in[i + 1] << 63 : 0);
    }
}

// Sets bits [from, to) of a row of words.
void SetBits(std::uint64_t* row, int from, int to) {
    for (int x = from; x < to;) {
        const int word = x >> 6, bit = x & 63, n = std::min(64 - bit, to - x);
        row[word] |= (n == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << n) - 1)) << bit;
        x += n;
    }
}

// The first set (or clear) pixel of a row of bits at or after `from`, or w when there is none.
int NextSet(const std::uint64_t* row, int w, int from) {
    const int words = (w + 63) / 64;
    if (from >= w) return w;
    int i = from >> 6;
    std::uint64_t word = row[i] & (~std::uint64_t{0} << (from & 63));
    while (word == 0) {
        if (++i >= words) return w;
        word = row[i];
    }
    return std::min(w, 64 * i + std::countr_zero(word));
}
int NextClear(const std::uint64_t* row, int w, int from) {
    const int words = (w + 63) / 64;
    if (from >= w) return w;
    int i = from >> 6;
    std::uint64_t word = ~row[i] & (~std::uint64_t{0} << (from & 63));
    while (word == 0) {
        if (++i >= words) return w;
        word = ~row[i];
    }
    return std::min(w, 64 * i + std::countr_zero(word));
}

// Each bit of a byte as a byte of 0 or 1 (little-endian byte order).
constexpr std::array<std::uint64_t, 256> ByteSpread() {
    std::array<std::uint64_t, 256> out{};
    for (int v = 0; v < 256; ++v)
        for (int k = 0; k < 8; ++k)
            if ((v >> k) & 1) out[static_cast<std::size_t>(v)] |= std::uint64_t{1} << (8 * k);
    return out;
}

// A row of words into 64 bytes of 0 or 1 a word.
void UnpackBits(const std::uint64_t* bits, int words, std::uint8_t* bytes) {
    static constexpr std::array<std::uint64_t, 256> kSpread = ByteSpread();
    for (int i = 0; i < words; ++i) {
        const std::uint64_t word = bits[i];
        for (int k = 0; k < 8; ++k) {
            const std::uint64_t eight = kSpread[(word >> (8 * k)) & 0xff];
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(bytes + 64 * i + 8 * k, &eight, 8);
            } else {
                for (int j = 0; j < 8; ++j) bytes[64 * i + 8 * k + j] = static_cast<std::uint8_t>((eight >> (8 * j)) & 1u);
            }
        }
    }
}

// Chebyshev dilation (outside the window counts as clear): along the rows each stretch of set
// bits is widened; down the columns, rows 1, 2, 4, ... apart are ORed until they span 2 * radius + 1.
void DilateBits(BitMask& mask, int radius) {
    if (radius <= 0) return;
    const int span = 2 * radius + 1, words = mask.words;
    std::vector<std::uint64_t> b(static_cast<std::size_t>(words));
    // Along a row, each stretch of set pixels widened by the radius both ways: a row crosses the
    // shape a few times only.
    for (int y = 0; y < mask.h; ++y) {
        std::uint64_t* row = mask.Row(y);
        std::copy_n(row, words, b.data());
        std::fill_n(row, words, std::uint64_t{0});
        for (int x = NextSet(b.data(), mask.w, 0); x < mask.w;) {
            const int end = NextClear(b.data(), mask.w, x);
            SetBits(row, std::max(0, x - radius), std::min(mask.w, end + radius));
            x = NextSet(b.data(), mask.w, end);
        }
    }
    // The same down the columns: a row holds the OR of the `have` rows from it downwards.
    std::vector<std::uint64_t> down = mask.bits;
    auto rowOf = [&](std::vector<std::uint64_t>& v, int y) { return v.data() + static_cast<std::size_t>(y) * words; };
    int have = 1;
    auto widen = [&](int by) {
        for (int y = 0; y < mask.h; ++y) {
            std::uint64_t* __restrict r = rowOf(down, y);
            if (y + by >= mask.h) continue;
            const std::uint64_t* __restrict s = rowOf(down, y + by);
            for (int i = 0; i < words; ++i) r[i] |= s[i];
        }
        have += by;
    };
    while (2 * have <= span) widen(have);
    if (have < span) widen(span - have);
    // Near the top the span starts above the window: there a row takes the OR of the rows from
    // the first to radius below it, which are not yet overwritten.
    std::vector<std::uint64_t> top(static_cast<std::size_t>(words), 0);
    for (int k = 0; k < std::min(mask.h, radius); ++k)
        for (int i = 0; i < words; ++i) top[i] |= mask.Row(k)[i];
    for (int y = 0; y < mask.h; ++y) {
        std::uint64_t* r = mask.Row(y);
        if (y >= radius) {
            std::copy_n(rowOf(down, y - radius), words, r);
            continue;
        }
        if (y + radius < mask.h)
            for (int i = 0; i < words; ++i) top[i] |= mask.Row(y + radius)[i];
        std::copy_n(top.data(), words, r);
    }
}

// Opaque pixels with every gap narrower than twice the radius closed: dilate, then erode.
void CloseBits(BitMask& mask, int radius) {
    DilateBits(mask, radius);
    mask.Invert();
    DilateBits(mask, radius);
    mask.Invert();
}
// Chebyshev dilation of a window mask, done as two separable passes: along the rows each run of
// set pixels is widened, down the columns a row at a time, so that it reads memory in order.
std::vector<std::uint8_t> Dilate(const std::vector<std::uint8_t>& mask, int w, int h, int radius) {
    if (radius <= 0) return mask;
    std::vector<std::uint8_t> across(mask.size(), 0), out(mask.size(), 0);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* in = mask.data() + static_cast<std::size_t>(y) * w;
        std::uint8_t* o = across.data() + static_cast<std::size_t>(y) * w;
        int covered = 0;  // o is set up to here
        for (int x = 0; x < w;) {
            while (x < w && !in[x]) ++x;
            if (x == w) break;
            const int start = x;
            int end = start;
            while (end < w && in[end]) ++end;
            const int from = std::max(covered, start - radius), to = std::min(w, end + radius);
            if (to > from) std::fill(o + from, o + to, std::uint8_t{1});
            covered = std::max(covered, to);
            x = end;
        }
    }
    std::vector<int> lastStore(static_cast<std::size_t>(w), -4 * radius - 8);  // last set row of each column
    int* __restrict last = lastStore.data();
    for (int y = 0; y < h + radius; ++y) {
        if (y < h) {
            const std::uint8_t* __restrict row = across.data() + static_cast<std::size_t>(y) * w;
            for (int x = 0; x < w; ++x) last[x] = row[x] ? y : last[x];
        }
        const int target = y - radius;
        if (target < 0) continue;
        std::uint8_t* __restrict o = out.data() + static_cast<std::size_t>(target) * w;
        for (int x = 0; x < w; ++x) o[x] = static_cast<std::uint8_t>(y - last[x] <= 2 * radius);
    }
    return out;
}

// Three box passes down the columns, a whole row at a time so that the sums stay in cache and
// vectorise. Fractions take the mean; whole numbers keep the plain sums, exact, so that clear
// stays exactly clear (the caller divides once, by (2 * radius + 1)^6 for both ways).
template <typename T>
void BlurColumns(std::vector<T>& values, std::vector<T>& scratch, int w, int h, int radius) {
    std::vector<T> sumsStore(static_cast<std::size_t>(w));
    T* __restrict sums = sumsStore.data();
    scratch.resize(values.size());
    for (int pass = 0; pass < 3; ++pass) {
        std::fill(sumsStore.begin(), sumsStore.end(), T(0));
        const T* in = values.data();
        auto add = [&](int y) {
            const T* __restrict row = in + static_cast<std::size_t>(y) * w;
            for (int x = 0; x < w; ++x) sums[x] += row[x];
        };
        for (int y = 0; y < std::min(radius, h); ++y) add(y);
        for (int y = 0; y < h; ++y) {
            T* __restrict out = scratch.data() + static_cast<std::size_t>(y) * w;
            if (y + radius < h && y - radius - 1 >= 0) {
                // One loop for the row coming in, the row going out and the mean: the same sums
                // in the same order, read and written once.
                const T* __restrict coming = in + static_cast<std::size_t>(y + radius) * w;
                const T* __restrict going = in + static_cast<std::size_t>(y - radius - 1) * w;
                if constexpr (std::is_floating_point_v<T>) {
                    const T scale = T(1) / static_cast<T>(2 * radius + 1);
                    for (int x = 0; x < w; ++x) {
                        const T sum = (sums[x] + coming[x]) - going[x];
                        sums[x] = sum;
                        out[x] = sum * scale;
                    }
                } else {
                    for (int x = 0; x < w; ++x) {
                        const T sum = static_cast<T>(static_cast<T>(sums[x] + coming[x]) - going[x]);
                        sums[x] = sum;
                        out[x] = sum;
                    }
                }
                continue;
            }
            if (y + radius < h) add(y + radius);
            if (y - radius - 1 >= 0) {
                const T* __restrict row = in + static_cast<std::size_t>(y - radius - 1) * w;
                for (int x = 0; x < w; ++x) sums[x] -= row[x];
            }
            if constexpr (std::is_floating_point_v<T>) {
                const T scale = T(1) / static_cast<T>(2 * radius + 1);
                for (int x = 0; x < w; ++x) out[x] = sums[x] * scale;
            } else {
                std::copy_n(sums, w, out);
            }
        }
        values.swap(scratch);
    }
}

// out (rows x columns, rows of length rows) = in (rows of length `stride`, columns x rows) turned
// on its side, in tiles so that both sides are read and written a few cache lines at a time.
template <typename T>
void Transpose(const T* in, int columns, int rows, int stride, T* out) {
    constexpr int kTile = 8;
    for (int y0 = 0; y0 < rows; y0 += kTile)
        for (int x0 = 0; x0 < columns; x0 += kTile) {
            const int y1 = std::min(rows, y0 + kTile), x1 = std::min(columns, x0 + kTile);
            for (int y = y0; y < y1; ++y) {
                const T* row = in + static_cast<std::size_t>(y) * stride;
                for (int x = x0; x < x1; ++x) out[static_cast<std::size_t>(x) * rows + y] = row[x];
            }
        }
}

// Three box passes each way approximate a Gaussian; the padding holds all of the blurred mass.
// Each way works on a strip of the picture at a time (rows turned on their side for the way
// across), so that all three passes run in cache and only a strip's worth of scratch is held.
template <typename T>
void BoxBlur(std::vector<T>& values, int w, int h, int radius) {
    constexpr int kStrip = 64;  // columns of a strip down
    constexpr int kBlock = 64;  // rows of a block across
    std::vector<T> strip, scratch;
    // A small picture (a piece's shadow) stays in cache whole: no strips to copy out and back.
    const bool whole = values.size() * sizeof(T) <= 256 * 1024;
    if (whole) BlurColumns(values, scratch, w, h, radius);
    for (int x0 = 0; x0 < w && !whole; x0 += kStrip) {
        const int columns = std::min(kStrip, w - x0);
        strip.resize(static_cast<std::size_t>(columns) * h);
        for (int y = 0; y < h; ++y)
            std::copy_n(values.data() + static_cast<std::size_t>(y) * w + x0, columns,
                        strip.data() + static_cast<std::size_t>(y) * columns);
        BlurColumns(strip, scratch, columns, h, radius);
        for (int y = 0; y < h; ++y)
            std::copy_n(strip.data() + static_cast<std::size_t>(y) * columns, columns,
                        values.data() + static_cast<std::size_t>(y) * w + x0);
    }
    // Across: a small picture turned on its side whole, so that the passes run along long rows.
    const int block = whole ? h : kBlock;
    for (int y0 = 0; y0 < h; y0 += block) {
        const int rows = std::min(block, h - y0);
        strip.resize(static_cast<std::size_t>(rows) * w);
        Transpose(values.data() + static_cast<std::size_t>(y0) * w, w, rows, w, strip.data());
        BlurColumns(strip, scratch, rows, w, radius);
        Transpose(strip.data(), rows, w, rows, values.data() + static_cast<std::size_t>(y0) * w);
    }
}

// The window of a w x h picture that holds box grown by margin on every side.
Box Grown(const Box& box, int margin, int w, int h) {
    return {std::max(0, box.minX - margin), std::max(0, box.minY - margin), std::min(w - 1, box.maxX + margin),
            std::min(h - 1, box.maxY + margin)};
}

// The shadow at one pixel per scale x scale block of the piece, each the mean of its block.
engine::Image MakeShadow(const engine::Image& piece, int scale, int passRadius, float opacity) {
    const int pad = 3 * passRadius;
    const int sw = (piece.width + scale - 1) / scale, sh = (piece.height + scale - 1) / scale;
    const int w = sw + 2 * pad, h = sh + 2 * pad;
    std::vector<float> alpha(static_cast<std::size_t>(w) * h, 0.0f);
    for (int y = 0; y < piece.height; ++y) {
        float* row = alpha.data() + static_cast<std::size_t>(y / scale + pad) * w + pad;
        const std::uint8_t* src = piece.at(0, y) + 3;
        if (scale == 1) {
            for (int x = 0; x < piece.width; ++x) row[x] = src[4 * x];
        } else if (scale == 2) {
            const int pairs = piece.width / 2;
            for (int x = 0; x < pairs; ++x) row[x] += static_cast<float>(src[8 * x] + src[8 * x + 4]);
            if (piece.width % 2) row[pairs] += src[4 * (piece.width - 1)];
        } else {
            for (int x = 0; x < piece.width; ++x) row[x / scale] += src[4 * x];
        }
    }
    if (passRadius > 0) BoxBlur(alpha, w, h, passRadius);
    engine::Image shadow{w, h};
    const float k = std::clamp(opacity, 0.0f, 1.0f) / static_cast<float>(scale * scale);
    if constexpr (std::endian::native == std::endian::little) {
        // Black pixels made whole, alpha in the top byte: one loop that vectorises, one copy.
        std::vector<std::uint32_t> pixels(alpha.size());
        for (std::size_t i = 0; i < alpha.size(); ++i)
            pixels[i] = static_cast<std::uint32_t>(static_cast<std::uint8_t>(std::clamp(alpha[i] * k + 0.5f, 0.0f, 255.0f))) << 24;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(pixels.data());
        shadow.rgba.assign(bytes, bytes + pixels.size() * 4);
    } else {
        shadow.rgba.assign(alpha.size() * 4, 0);
        for (std::size_t i = 0; i < alpha.size(); ++i)
            shadow.rgba[i * 4 + 3] = static_cast<std::uint8_t>(std::clamp(alpha[i] * k + 0.5f, 0.0f, 255.0f));
    }
    return shadow;
}

JigsawPiece ExtractPiece(const engine::Image& figure, const AlphaRuns& alpha, const std::vector<Run>& runs,
                         const std::vector<std::size_t>& own, const Box& bounds, const JigsawOptions& options, int shadowPassRadius) {
    const int overlap = std::max(0, options.seamOverlap);
    const int wx0 = std::max(0, bounds.minX - overlap), wy0 = std::max(0, bounds.minY - overlap);
    const int wx1 = std::min(figure.width - 1, bounds.maxX + overlap);
    const int wy1 = std::min(figure.height - 1, bounds.maxY + overlap);
    const int ww = wx1 - wx0 + 1, wh = wy1 - wy0 + 1;

    // The piece's own pixels, and its solid ones (where the reach over a cut grows from).
    // Masks of bits with a clear border of one pixel (and one row), so that a step needs no checks.
    BitMask reach(ww + 2, wh + 2), solid(ww + 2, wh + 2), visible(ww + 2, wh + 2);
    auto clipped = [&](int from, int to, int y, BitMask& mask) {
        from = std::max(from, wx0);
        to = std::min(to, wx1 + 1);
        if (from < to) SetBits(mask.Row(y - wy0 + 1), from - wx0 + 1, to - wx0 + 1);
    };
    for (std::size_t r : own) {
        const Run& run = runs[r];
        clipped(run.start, run.end, run.y, reach);
        if (run.opaque == 0) continue;
        // The solid stretches inside the run.
        const auto first = alpha.solid.begin() + alpha.solidRow[static_cast<std::size_t>(run.y)];
        const auto last = alpha.solid.begin() + alpha.solidRow[static_cast<std::size_t>(run.y) + 1];
        auto q = std::lower_bound(first, last, run.start, [](const Stretch& st, int x) { return st.end <= x; });
        for (; q != last && q->start < run.end; ++q) clipped(std::max(q->start, run.start), std::min(q->end, run.end), run.y, solid);
    }
    for (int y = wy0; y <= wy1; ++y) {
        const auto first = alpha.visible.begin() + alpha.visibleRow[static_cast<std::size_t>(y)];
        const auto last = alpha.visible.begin() + alpha.visibleRow[static_cast<std::size_t>(y) + 1];
        for (auto v = std::lower_bound(first, last, wx0, [](const Stretch& st, int x) { return st.end <= x; });
             v != last && v->start <= wx1; ++v)
            clipped(v->start, v->end, y, visible);
    }
    // The reach over a cut grows from the piece's solid pixels one step at a time through visible
    // pixels only: from a faint rim, or across a clear gap, it would copy a hairline or a speck of
    // the neighbour's outline into this piece.
    const int words = solid.words;
    std::vector<std::uint64_t> grown(solid.bits.size(), 0), left(static_cast<std::size_t>(words)), right(left.size());
    for (int step = 0; step < overlap; ++step) {
        for (int y = 1; y <= wh; ++y) {
            const std::uint64_t* s = solid.Row(y);
            const std::uint64_t* v = visible.Row(y);
            RowNeighbours(s, left.data(), right.data(), words);
            const std::uint64_t* up = solid.Row(y - 1);
            const std::uint64_t* down = solid.Row(y + 1);
            std::uint64_t* g = grown.data() + static_cast<std::size_t>(y) * words;
            for (int i = 0; i < words; ++i) g[i] = s[i] | (v[i] & (left[i] | right[i] | up[i] | down[i]));
        }
        solid.bits.swap(grown);
    }
    Box crop;
    for (int y = 0; y < wh; ++y) {
        std::uint64_t* r = reach.Row(y + 1);
        const std::uint64_t* g = solid.Row(y + 1);
        int first = -1, last = -1;
        for (int i = 0; i < words; ++i) {
            r[i] |= g[i];
            if (!r[i]) continue;
            if (first < 0) first = 64 * i + std::countr_zero(r[i]);
            last = 64 * i + 63 - std::countl_zero(r[i]);
        }
        if (first >= 0) {
            crop.Add(first - 1, y);  // the border pixel is never set
            crop.Add(last - 1, y);
        }
    }

    JigsawPiece out;
    const int cw = crop.maxX - crop.minX + 1, ch = crop.maxY - crop.minY + 1;
    out.image = engine::Image{cw, ch};
    out.image.rgba.reserve(static_cast<std::size_t>(cw) * ch * 4);
    for (int y = 0; y < ch; ++y) {
        // Colour is kept under transparent pixels too, so filtering never pulls in black.
        const std::uint8_t* src = figure.at(wx0 + crop.minX, wy0 + crop.minY + y);
        out.image.rgba.insert(out.image.rgba.end(), src, src + static_cast<std::size_t>(cw) * 4);
        std::uint8_t* dst = out.image.at(0, y);
        const std::uint64_t* r = reach.Row(crop.minY + y + 1);
        // Clear outside the reach: its stretches of clear bits, each a tight loop.
        const int from = crop.minX + 1, to = crop.minX + 1 + cw;
        for (int x = NextClear(r, to, from); x < to;) {
            const int end = NextSet(r, to, x);
            for (int k = x; k < end; ++k) dst[4 * (k - from) + 3] = 0;
            x = NextClear(r, to, end);
        }
    }
    out.offsetX = wx0 + crop.minX;
    out.offsetY = wy0 + crop.minY;
    out.centerX = static_cast<float>(out.offsetX) + static_cast<float>(cw) / 2.0f;
    out.centerY = static_cast<float>(out.offsetY) + static_cast<float>(ch) / 2.0f;
    const int scale = std::clamp(options.shadowScale, 1, 4);
    out.shadow = MakeShadow(out.image, scale, shadowPassRadius, options.shadowOpacity);
    out.shadowScale = scale;
    out.shadowOffsetX = -3 * shadowPassRadius * scale;
    out.shadowOffsetY = -3 * shadowPassRadius * scale;
    return out;
}

bool HoldsWholePicture(const engine::Image& figure) {
    return !figure.empty() && figure.rgba.size() >= static_cast<std::size_t>(figure.width) * figure.height * 4;
}

}  // namespace

bool LayOverBacking(engine::Image& figure, const JigsawOptions& options) {
    if (!HoldsWholePicture(figure)) return false;
    const int w = figure.width, h = figure.height;
    const int radius = static_cast<int>(std::lround(std::max(0.0f, options.backingRadius) * static_cast<float>(std::max(w, h))));
    const float opacity = std::clamp(options.backingOpacity, 0.0f, 1.0f);
    const int opaqueAlpha = std::clamp(options.opaqueAlpha, 1, 255);
    const AlphaRuns alpha = ScanAlpha(figure, opaqueAlpha);
    std::vector<Run> dust;  // row by row
    {
        // Dust: the regions of visible pixels without a solid one, or too small.
        std::vector<Run> runs;
        std::vector<bool> solidRun;
        for (int y = 0; y < h; ++y) {
            int o = alpha.solidRow[static_cast<std::size_t>(y)];
            const int oEnd = alpha.solidRow[static_cast<std::size_t>(y) + 1];
            for (int v = alpha.visibleRow[static_cast<std::size_t>(y)]; v < alpha.visibleRow[static_cast<std::size_t>(y) + 1]; ++v) {
                const Stretch& r = alpha.visible[static_cast<std::size_t>(v)];
                runs.push_back({y, r.start, r.end, 0, 0, w, -1});
                // Solid stretches lie inside visible ones.
                bool solid = false;
                for (; o < oEnd && alpha.solid[static_cast<std::size_t>(o)].start < r.end; ++o) solid = true;
                solidRun.push_back(solid);
            }
        }
        int count = 0;
        const std::vector<int> regionOf = RunRegions(runs, count);
        std::vector<int> size(static_cast<std::size_t>(count), 0);
        std::vector<bool> solid(static_cast<std::size_t>(count), false);
        for (std::size_t r = 0; r < runs.size(); ++r) {
            size[regionOf[r]] += runs[r].end - runs[r].start;
            if (solidRun[r]) solid[regionOf[r]] = true;
        }
        for (std::size_t r = 0; r < runs.size(); ++r) {
            if (solid[regionOf[r]] && size[regionOf[r]] >= options.dustPixels) continue;
            dust.push_back(runs[r]);
        }
    }
    // Row by row: each row is cleared of dust and then, while it is still in cache, laid over
    // its backing.
    std::size_t nextDust = 0;
    int clearedRows = 0;
    auto clearDust = [&](int to) {
        for (; clearedRows < to; ++clearedRows)
            for (; nextDust < dust.size() && dust[nextDust].y == clearedRows; ++nextDust) {
                std::uint8_t* px = figure.at(dust[nextDust].start, clearedRows);
                for (int x = dust[nextDust].start; x < dust[nextDust].end; ++x, px += 4) px[3] = 0;
            }
    };
    if (radius <= 0 || opacity <= 0 || alpha.solidBox.empty()) {
        clearDust(h);
        return true;
    }
    const Box solidBox = alpha.solidBox;
    // Closing reaches 2 * radius beyond the solid pixels at most, the blur three passes beyond
    // that; the work stays inside that window.
    const int blurRadius = std::max(1, radius / 6);
    const Box window = Grown(solidBox, 2 * radius + 3 * blurRadius + 2, w, h);
    const int ww = window.maxX - window.minX + 1, wh = window.maxY - window.minY + 1;
    // The solid pixels of the figure as it came (dust included: too small to matter).
    BitMask closed(ww, wh);
    for (int y = 0; y < wh; ++y)
        for (int o = alpha.solidRow[static_cast<std::size_t>(y + window.minY)]; o < alpha.solidRow[static_cast<std::size_t>(y + window.minY) + 1]; ++o) {
            const Stretch& r = alpha.solid[static_cast<std::size_t>(o)];
            SetBits(closed.Row(y), r.start - window.minX, r.end - window.minX);
        }
    CloseBits(closed, radius);
    // A soft inner edge: the closed shape blurred, kept inside the shape. A wide blur is as smooth
    // made at half the resolution and read back between its pixels, for a quarter of the work.
    const int softScale = blurRadius >= 4 ? 2 : 1;
    const int sw = (ww + softScale - 1) / softScale, sh = (wh + softScale - 1) / softScale;
    std::vector<float> soft(static_cast<std::size_t>(sw) * sh, 0.0f);
    {
        // Counts of set pixels per block, whole numbers, so exact in any order.
        std::vector<std::uint8_t> upper(static_cast<std::size_t>(closed.words) * 64), lower(upper.size(), 0);
        for (int sy = 0; sy < sh; ++sy) {
            float* row = soft.data() + static_cast<std::size_t>(sy) * sw;
            UnpackBits(closed.Row(sy * softScale), closed.words, upper.data());
            if (softScale == 1) {
                for (int x = 0; x < sw; ++x) row[x] = upper[static_cast<std::size_t>(x)];
                continue;
            }
            if (2 * sy + 1 < wh)
                UnpackBits(closed.Row(2 * sy + 1), closed.words, lower.data());
            else
                std::fill(lower.begin(), lower.end(), std::uint8_t{0});
            const std::uint8_t* u = upper.data();
            const std::uint8_t* d = lower.data();
            for (int x = 0; x < sw; ++x) row[x] = static_cast<float>(u[2 * x] + u[2 * x + 1] + d[2 * x] + d[2 * x + 1]);
        }
    }
    if (softScale > 1) {
        const float k = 1.0f / static_cast<float>(softScale * softScale);
        for (float& v : soft) v *= k;
    }
    BoxBlur(soft, sw, sh, softScale > 1 ? (blurRadius + 1) / softScale : blurRadius);
    // Where each full pixel falls between the blurred pixels: the lower one and the weight of the next.
    struct Between {
        int low;
        float t;
    };
    auto between = [&](int size, int smallSize) {
        std::vector<Between> out(static_cast<std::size_t>(size));
        for (int i = 0; i < size; ++i) {
            const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(softScale) - 0.5f;
            const int low = std::clamp(static_cast<int>(std::floor(u)), 0, smallSize - 1);
            out[static_cast<std::size_t>(i)] = {low, low + 1 < smallSize ? std::clamp(u - static_cast<float>(low), 0.0f, 1.0f) : 0.0f};
        }
        return out;
    };
    const std::vector<Between> across = between(ww, sw), down = between(wh, sh);
    auto softAt = [&](int x, int y) {
        if (softScale == 1) return soft[static_cast<std::size_t>(y) * sw + x];
        const Between bx = across[static_cast<std::size_t>(x)], by = down[static_cast<std::size_t>(y)];
        const float* r0 = soft.data() + static_cast<std::size_t>(by.low) * sw + bx.low;
        const float* r1 = by.t > 0 ? r0 + sw : r0;
        const int dx = bx.t > 0 ? 1 : 0;
        const float top = r0[0] + (r0[dx] - r0[0]) * bx.t, bottom = r1[0] + (r1[dx] - r1[0]) * bx.t;
        return top + (bottom - top) * by.t;
    };
    const float br = options.backingRed, bg = options.backingGreen, bb = options.backingBlue;
    for (int y = 0; y < wh; ++y) {
        clearDust(y + window.minY + 1);
        std::uint8_t* const rowPixels = figure.at(window.minX, y + window.minY);
        const std::uint64_t* bits = closed.Row(y);
        for (int word = 0; word < closed.words; ++word) {
            std::uint64_t set = bits[word];
            // Under an opaque pixel the backing does not show: the mix would give the pixel back.
            // Most of the closed shape lies under the figure's opaque inside, passed over four
            // pixels at a time.
            for (std::uint64_t groups = set; groups;) {
                const int group = std::countr_zero(groups) / 4;
                const std::uint64_t four = std::uint64_t{0xf} << (4 * group);
                const int x = 64 * word + 4 * group;
                if (x + 4 <= ww && FourOpaque(rowPixels + 4 * x)) set &= ~four;
                groups &= ~four;
            }
            for (; set; set &= set - 1) {
                const int x = 64 * word + std::countr_zero(set);
                std::uint8_t* px = rowPixels + 4 * x;
                if (px[3] == 255) continue;
                const float fa = px[3] / 255.0f;
                const float ba = opacity * std::clamp(softAt(x, y) * 2.0f - 0.5f, 0.0f, 1.0f);
                const float a = fa + ba * (1 - fa);
                if (a <= 0 || ba <= 0) continue;
                auto mix = [&](std::uint8_t f, float b) {
                    return static_cast<std::uint8_t>(std::clamp((f * fa + b * ba * (1 - fa)) / a + 0.5f, 0.0f, 255.0f));
                };
                px[0] = mix(px[0], br);
                px[1] = mix(px[1], bg);
                px[2] = mix(px[2], bb);
                px[3] = static_cast<std::uint8_t>(std::clamp(a * 255.0f + 0.5f, 0.0f, 255.0f));
            }
        }
    }
    clearDust(h);
    return true;
}

engine::Image MakeBackedFigure(const engine::Image& figure, const JigsawOptions& options) {
    engine::Image backed = figure;
    return LayOverBacking(backed, options) ? backed : engine::Image{};
}

std::vector<JigsawPiece> CutJigsaw(const engine::Image& figure, int columns, int rows, std::uint32_t seed,
                                   const JigsawOptions& options) {
    return CutBackedFigure(MakeBackedFigure(figure, options), columns, rows, seed, options);
}

std::vector<JigsawPiece> CutBackedFigure(const engine::Image& figure, int columns, int rows, std::uint32_t seed,
                                         const JigsawOptions& options) {
    if (!HoldsWholePicture(figure)) return {};
    const int opaqueAlpha = std::clamp(options.opaqueAlpha, 1, 255);
    const AlphaRuns alpha = ScanAlpha(figure, opaqueAlpha);
    Box box = alpha.solidBox;
    if (box.empty()) box = alpha.visibleBox;
    if (box.empty()) return {};

    const int boxW = box.maxX - box.minX + 1, boxH = box.maxY - box.minY + 1;
    Grid grid{};
    grid.columns = std::clamp(columns, 1, std::clamp(boxW / 4, 1, kMaxCellsPerSide));
    grid.rows = std::clamp(rows, 1, std::clamp(boxH / 4, 1, kMaxCellsPerSide));
    grid.left = static_cast<float>(box.minX);
    grid.top = static_cast<float>(box.minY);
    grid.cellW = static_cast<float>(boxW) / static_cast<float>(grid.columns);
    grid.cellH = static_cast<float>(boxH) / static_cast<float>(grid.rows);

    std::vector<Run> runs;
    Grouping grouping;
    {
        const CellRows cells = CutCells(figure.width, figure.height, grid, seed, options);
        grouping = MergeSlivers(MeasureCells(figure, alpha, cells, grid.Cells()), options.minAreaShare);
        // Provisional pieces are the cell groups; bits move between them, and unreadable ones merge.
        runs = PieceRuns(alpha, cells, grouping.group);
    }
    JoinStrayBits(runs, grid.Cells());
    const std::vector<int> into =
        MergeUnreadable(runs, grid.Cells(), std::max(0, options.minPieceSide), options.minReadableShare);
    for (Run& run : runs) run.piece = into[static_cast<std::size_t>(run.piece)];

    // Pieces numbered in the order of their first cell; a piece left without pixels vanishes.
    std::vector<long long> pixels(static_cast<std::size_t>(grid.Cells()), 0);
    for (const Run& run : runs) pixels[static_cast<std::size_t>(run.piece)] += run.end - run.start;
    std::vector<int> number(static_cast<std::size_t>(grid.Cells()), -1);
    std::vector<JigsawPiece> pieces;
    for (int cell = 0; cell < grid.Cells(); ++cell) {
        const int g = grouping.group[cell];
        if (g < 0) continue;
        const int p = into[static_cast<std::size_t>(g)];
        if (pixels[p] == 0) continue;
        if (number[p] < 0) {
            number[p] = static_cast<int>(pieces.size());
            pieces.emplace_back();
        }
        pieces[number[p]].cells.push_back(cell);
    }
    std::vector<Box> bounds(pieces.size());
    std::vector<std::vector<std::size_t>> runsOf(pieces.size());
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const int p = number[static_cast<std::size_t>(runs[r].piece)];
        if (p < 0) continue;
        bounds[p].Add(runs[r].start, runs[r].y);
        bounds[p].Add(runs[r].end - 1, runs[r].y);
        pieces[p].opaquePixels += runs[r].opaque;
        runsOf[p].push_back(r);
    }

    const float blurPixels = std::max(0.0f, options.shadowBlur) * static_cast<float>(std::max(figure.width, figure.height));
    // The pass radius is in shadow pixels.
    const float shadowPixels = blurPixels / static_cast<float>(std::clamp(options.shadowScale, 1, 4));
    const int shadowPassRadius = blurPixels > 0 ? std::max(1, static_cast<int>(std::lround(shadowPixels / 3.0f))) : 0;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        JigsawPiece cut = ExtractPiece(figure, alpha, runs, runsOf[p], bounds[p], options, shadowPassRadius);
        cut.cells = std::move(pieces[p].cells);
        cut.opaquePixels = pieces[p].opaquePixels;
        pieces[p] = std::move(cut);
    }
    return pieces;
}

engine::Image MakeSilhouette(const engine::Image& figure, const std::vector<JigsawPiece>& pieces,
                             const SilhouetteOptions& options) {
    if (figure.empty()) return {};
    const int fw = figure.width, fh = figure.height;
    const int scale = std::clamp(options.scale, 1, 4);
    const int ow = (fw + scale - 1) / scale, oh = (fh + scale - 1) / scale;
    engine::Image out{ow, oh};
    {
        // Filled as it is made, without zeroing it first.
        const std::uint8_t clear[4] = {options.red, options.green, options.blue, 0};
        out.rgba.reserve(static_cast<std::size_t>(ow) * oh * 4);
        for (int x = 0; x < ow; ++x) out.rgba.insert(out.rgba.end(), clear, clear + 4);
        for (int y = 1; y < oh; ++y) out.rgba.insert(out.rgba.end(), out.rgba.begin(), out.rgba.begin() + static_cast<std::ptrdiff_t>(ow) * 4);
    }
    // Everything happens near the shape: its box, grown by the line's dilation and blur.
    Box shape;
    if (pieces.empty()) {
        shape = OpaqueBounds(figure, 1);
    } else {
        for (const JigsawPiece& piece : pieces) {
            if (piece.image.empty()) continue;
            Box b{std::max(0, piece.offsetX), std::max(0, piece.offsetY), std::min(fw - 1, piece.offsetX + piece.image.width - 1),
                  std::min(fh - 1, piece.offsetY + piece.image.height - 1)};
            if (!b.empty()) shape.Add(b);
        }
    }
    if (shape.empty()) return out;
    // A smaller silhouette's two-pixel border is already as wide as the full size's line.
    const int lineRadius = scale == 1 ? std::max(1, options.lineWidth / 2) : options.lineWidth / (2 * scale);
    Box window = Grown(shape, (lineRadius + 6) * scale, fw, fh);
    window.minX -= window.minX % scale;  // whole blocks of the smaller silhouette
    window.minY -= window.minY % scale;
    int w = window.maxX - window.minX + 1, h = window.maxY - window.minY + 1;
    std::size_t n = static_cast<std::size_t>(w) * h;
    std::vector<std::uint8_t> alpha;
    std::vector<std::int16_t> owner;  // at most 16 x 16 pieces
    if (scale == 1) {
        // The shape, and which piece shows most at each pixel.
        alpha.assign(n, 0);
        owner.assign(n, -1);
        if (pieces.empty()) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    alpha[static_cast<std::size_t>(y) * w + x] = figure.at(x + window.minX, y + window.minY)[3];
        }
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            const JigsawPiece& piece = pieces[p];
            if (piece.image.empty()) continue;
            // The part of the piece inside the figure.
            const int x0 = std::max(0, -piece.offsetX), x1 = std::min(piece.image.width, fw - piece.offsetX);
            const int y0 = std::max(0, -piece.offsetY), y1 = std::min(piece.image.height, fh - piece.offsetY);
            for (int y = y0; y < y1; ++y) {
                const std::uint8_t* src = piece.image.at(0, y) + 3;
                const std::size_t row = static_cast<std::size_t>(y + piece.offsetY - window.minY) * w + (piece.offsetX - window.minX);
                std::uint8_t* __restrict al = alpha.data() + row;
                std::int16_t* __restrict ow = owner.data() + row;
                const auto id = static_cast<std::int16_t>(p);
                // Selects, not branches: along a cut the winner changes from pixel to pixel.
                for (int x = x0; x < x1; ++x) {
                    const std::uint8_t a = src[4 * x];
                    const bool more = a > al[x];
                    al[x] = more ? a : al[x];
                    ow[x] = more ? id : ow[x];
                }
            }
        }
    } else {
        // Each block's mean alpha, owned by the piece that shows most in it. Pieces reach over
        // their cuts by as much as a block, so a block on a cut is whole in both pieces.
        const int sw = (w + scale - 1) / scale, sh = (h + scale - 1) / scale;
        const int area = scale * scale;
        alpha.assign(static_cast<std::size_t>(sw) * sh, 0);
        owner.assign(alpha.size(), -1);
        std::vector<int> sums, blockOf;
        auto addBlocks = [&](const engine::Image& image, int offsetX, int offsetY, std::int16_t id) {
            // The part of the picture inside the window, in window pixels and in blocks.
            const int x0 = std::max(0, window.minX - offsetX), x1 = std::min(image.width, window.maxX + 1 - offsetX);
            const int y0 = std::max(0, window.minY - offsetY), y1 = std::min(image.height, window.maxY + 1 - offsetY);
            if (x0 >= x1 || y0 >= y1) return;
            const int wx0 = offsetX + x0 - window.minX, wy0 = offsetY + y0 - window.minY;
            const int wx1 = offsetX + x1 - window.minX, wy1 = offsetY + y1 - window.minY;
            const int bx0 = wx0 / scale, by0 = wy0 / scale, bw = (wx1 - 1) / scale - bx0 + 1, bh = (wy1 - 1) / scale - by0 + 1;
            sums.assign(static_cast<std::size_t>(bw) * bh, 0);
            blockOf.resize(static_cast<std::size_t>(x1 - x0));
            for (int x = x0; x < x1; ++x) blockOf[static_cast<std::size_t>(x - x0)] = (x + offsetX - window.minX) / scale - bx0;
            const int n = x1 - x0, odd = wx0 % 2;
            for (int y = y0; y < y1; ++y) {
                const std::uint8_t* src = image.at(x0, y) + 3;
                int* row = sums.data() + static_cast<std::size_t>((y + offsetY - window.minY) / scale - by0) * bw;
                if (scale != 2) {
                    for (int x = 0; x < n; ++x) row[blockOf[static_cast<std::size_t>(x)]] += src[4 * x];
                    continue;
                }
                // Halved: a lone first pixel when the piece starts mid-block, then pairs.
                int x = 0;
                if (odd) {
                    row[0] += src[0];
                    x = 1;
                    ++row;
                }
                const int pairs = (n - x) / 2;
                const std::uint8_t* pair = src + 4 * x;
                for (int k = 0; k < pairs; ++k) row[k] += pair[8 * k] + pair[8 * k + 4];
                if (x + 2 * pairs < n) row[pairs] += pair[8 * pairs];
            }
            const int shift = std::countr_zero(static_cast<unsigned>(area));
            const bool powerOfTwo = (area & (area - 1)) == 0;
            for (int by = 0; by < bh; ++by) {
                const int* sum = sums.data() + static_cast<std::size_t>(by) * bw;
                std::uint8_t* __restrict al = alpha.data() + static_cast<std::size_t>(by + by0) * sw + bx0;
                std::int16_t* __restrict ow = owner.data() + static_cast<std::size_t>(by + by0) * sw + bx0;
                for (int bx = 0; bx < bw; ++bx) {
                    const int rounded = sum[bx] + area / 2;
                    const auto mean = static_cast<std::uint8_t>(powerOfTwo ? rounded >> shift : rounded / area);
                    const bool more = mean > al[bx];
                    al[bx] = more ? mean : al[bx];
                    ow[bx] = more ? id : ow[bx];
                }
            }
        };
        if (pieces.empty()) addBlocks(figure, 0, 0, -1);
        for (std::size_t p = 0; p < pieces.size(); ++p)
            if (!pieces[p].image.empty()) addBlocks(pieces[p].image, pieces[p].offsetX, pieces[p].offsetY, static_cast<std::int16_t>(p));
        w = sw;
        h = sh;
        n = alpha.size();
        window.minX /= scale;
        window.minY /= scale;
    }
    // Outlines where two pieces meet inside the shape, and along the shape's edge.
    std::vector<std::uint8_t> lineMask(n, 0);
    // Away from the window's border every neighbour exists: whole rows at once, without branches.
    const int margin = scale == 1 ? 1 : 2;
    const std::ptrdiff_t two = scale == 1 ? 1 : 2;  // the second look outward (the first again at full size)
    for (int y = margin; y < h - margin; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * w;
        const std::uint8_t* __restrict a = alpha.data() + row;
        const std::int16_t* __restrict o = owner.data() + row;
        std::uint8_t* __restrict line = lineMask.data() + row;
        const std::ptrdiff_t up = w, up2 = two * w;  // signed: the rows above are at negative offsets
        for (int x = margin; x < w - margin; ++x) {
            const bool edge = (a[x + 1] < 128) | (a[x - 1] < 128) | (a[x + up] < 128) | (a[x - up] < 128) | (a[x + two] < 128) |
                              (a[x - two] < 128) | (a[x + up2] < 128) | (a[x - up2] < 128);
            const bool cut = (o[x + 1] != o[x]) | (o[x - 1] != o[x]) | (o[x + up] != o[x]) | (o[x - up] != o[x]);
            line[x] = static_cast<std::uint8_t>((a[x] >= 128) & (edge | cut));
        }
    }
    for (int y = 0; y < h; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * w;
        const bool inner = y >= margin && y < h - margin;
        for (int x = 0; x < w; ++x) {
            if (inner && x == margin) x = std::max(x, w - margin);  // done above
            if (x >= w) break;
            const std::size_t i = row + x;
            if (alpha[i] < 128) continue;
            auto differs = [&](std::size_t j) { return alpha[j] < 128 || owner[j] != owner[i]; };
            if (x + 1 >= w || y + 1 >= h || x == 0 || y == 0 || differs(i + 1) || differs(i + w) || differs(i - 1) || differs(i - w)) {
                lineMask[i] = 1;
                continue;
            }
            // The shape's edge has a line on its inside only: a smaller silhouette draws it two
            // pixels deep, as wide as the line between two places.
            if (scale == 1) continue;
            auto outside = [&](std::size_t j) { return alpha[j] < 128; };
            if (x + 2 >= w || y + 2 >= h || x < 2 || y < 2 || outside(i + 2) || outside(i + 2 * w) || outside(i - 2) ||
                outside(i - 2 * w))
                lineMask[i] = 1;
        }
    }
    lineMask = Dilate(lineMask, w, h, lineRadius);
    // The line softened in whole numbers (exact, so that away from it stays exactly clear): kFullLine
    // where the line covers all the blur reaches.
    constexpr int kFullLine = 27 * 27;
    std::vector<std::uint16_t> soft(lineMask.begin(), lineMask.end());
    lineMask = {};
    // A smaller silhouette's pixel is as wide as the blur: one 1-2-1 pass each way softens its
    // line as much (in figure pixels) as the three box passes do at full size.
    const int fullLine = scale == 1 ? kFullLine : 16;
    if (scale == 1) {
        BoxBlur(soft, w, h, 1);
    } else {
        std::vector<std::uint16_t> across(soft.size());
        for (int y = 0; y < h; ++y) {
            const std::uint16_t* __restrict in = soft.data() + static_cast<std::size_t>(y) * w;
            std::uint16_t* __restrict o = across.data() + static_cast<std::size_t>(y) * w;
            if (w == 1) {
                o[0] = static_cast<std::uint16_t>(2 * in[0]);
                continue;
            }
            o[0] = static_cast<std::uint16_t>(2 * in[0] + in[1]);
            for (int x = 1; x + 1 < w; ++x) o[x] = static_cast<std::uint16_t>(in[x - 1] + 2 * in[x] + in[x + 1]);
            o[w - 1] = static_cast<std::uint16_t>(in[w - 2] + 2 * in[w - 1]);
        }
        const std::vector<std::uint16_t> none(static_cast<std::size_t>(w), 0);
        for (int y = 0; y < h; ++y) {
            const std::uint16_t* __restrict mid = across.data() + static_cast<std::size_t>(y) * w;
            const std::uint16_t* __restrict up = y > 0 ? mid - w : none.data();
            const std::uint16_t* __restrict down = y + 1 < h ? mid + w : none.data();
            std::uint16_t* __restrict o = soft.data() + static_cast<std::size_t>(y) * w;
            for (int x = 0; x < w; ++x) o[x] = static_cast<std::uint16_t>(up[x] + 2 * mid[x] + down[x]);
        }
    }

    const float fillK = std::clamp(options.opacity, 0.0f, 1.0f);
    const float lineK = std::clamp(options.lineOpacity, 0.0f, 1.0f);
    auto shade = [&](std::uint8_t* px, std::uint8_t alphaHere, float softHere) {
        const float shape = alphaHere / 255.0f;
        const float fa = shape * fillK;
        const float la = std::clamp(softHere * 1.5f, 0.0f, 1.0f) * lineK * shape;
        const float a = la + fa * (1 - la);
        if (a <= 0) return;
        auto mix = [&](float l, float f) { return static_cast<std::uint8_t>(std::clamp((l * la + f * fa * (1 - la)) / a + 0.5f, 0.0f, 255.0f)); };
        px[0] = mix(options.lineRed, options.red);
        px[1] = mix(options.lineGreen, options.green);
        px[2] = mix(options.lineBlue, options.blue);
        px[3] = static_cast<std::uint8_t>(std::clamp(a * 255.0f + 0.5f, 0.0f, 255.0f));
    };
    // Away from the lines a pixel depends on its alpha alone: each alpha is worked out once.
    std::vector<std::uint8_t> plain(256 * 4);
    for (int a = 0; a < 256; ++a) {
        std::copy_n(out.rgba.data(), 4, plain.data() + 4 * a);
        shade(plain.data() + 4 * a, static_cast<std::uint8_t>(a), 0.0f);
    }
    for (int y = 0; y < h; ++y) {
        std::uint8_t* px = out.at(window.minX, y + window.minY);
        for (int x = 0; x < w; ++x, px += 4) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            if (alpha[i] == 0) continue;
            if (soft[i] == 0) {
                std::copy_n(plain.data() + 4 * alpha[i], 4, px);
                continue;
            }
            shade(px, alpha[i], static_cast<float>(soft[i]) / static_cast<float>(fullLine));
        }
    }
    return out;
}

}  // namespace yapboz
