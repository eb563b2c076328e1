#include "game/jigsaw/JigsawCutter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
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
    for (int y = 0; y < figure.height; ++y)
        for (int x = 0; x < figure.width; ++x)
            if (figure.at(x, y)[3] >= opaqueAlpha) box.Add(x, y);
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

// Even-odd fill over pixel centres; every pixel inside changes sides between cells a and b.
void FlipInside(std::vector<int>& labels, int width, int height, const std::vector<Point>& poly, int a, int b) {
    float minY = poly[0].y, maxY = poly[0].y;
    for (const Point& p : poly) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(maxY)));
    std::vector<float> crossings;
    for (int y = y0; y <= y1; ++y) {
        const float yc = y + 0.5f;
        crossings.clear();
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const Point& p = poly[i];
            const Point& q = poly[(i + 1) % poly.size()];
            if ((p.y <= yc) != (q.y <= yc)) crossings.push_back(p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int x0 = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5f)));
            const int x1 = std::min(width, static_cast<int>(std::ceil(crossings[i + 1] - 0.5f)));
            int* row = labels.data() + static_cast<std::size_t>(y) * width;
            for (int x = x0; x < x1; ++x) {
                if (row[x] == a)
                    row[x] = b;
                else if (row[x] == b)
                    row[x] = a;
            }
        }
    }
}

// Which grid cell every pixel of the picture falls in once the knobs are cut.
std::vector<int> CutCells(const engine::Image& figure, const Grid& grid, std::uint32_t seed,
                          const JigsawOptions& options) {
    std::vector<int> labels(static_cast<std::size_t>(figure.width) * figure.height);
    std::vector<int> columnOf(figure.width);
    for (int x = 0; x < figure.width; ++x) columnOf[x] = grid.CellOf(x, 0) % grid.columns;
    for (int y = 0; y < figure.height; ++y) {
        const int rowStart = grid.CellOf(0, y) - columnOf[0];
        int* row = labels.data() + static_cast<std::size_t>(y) * figure.width;
        for (int x = 0; x < figure.width; ++x) row[x] = rowStart + columnOf[x];
    }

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
        FlipInside(labels, figure.width, figure.height, poly, here, there);
    };
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c + 1 < grid.columns; ++c) cutEdge(true, c, r);
    for (int r = 0; r + 1 < grid.rows; ++r)
        for (int c = 0; c < grid.columns; ++c) cutEdge(false, c, r);
    return labels;
}

struct CellStats {
    std::vector<long long> opaque, visible, sumX, sumY;
    std::vector<Box> bounds;                // visible pixels
    std::vector<long long> sharedVisible;   // cells x cells: neighbouring pixel pairs, both visible
    std::vector<long long> sharedAll;       // cells x cells: neighbouring pixel pairs
};

CellStats MeasureCells(const engine::Image& figure, const std::vector<int>& labels, int cells, int opaqueAlpha) {
    CellStats s;
    const std::size_t n = static_cast<std::size_t>(cells);
    s.opaque.assign(n, 0);
    s.visible.assign(n, 0);
    s.sumX.assign(n, 0);
    s.sumY.assign(n, 0);
    s.bounds.assign(n, Box{});
    s.sharedVisible.assign(n * n, 0);
    s.sharedAll.assign(n * n, 0);
    const int w = figure.width, h = figure.height;
    auto share = [&](int a, int b, bool bothVisible) {
        const std::size_t i = static_cast<std::size_t>(a) * n + b, j = static_cast<std::size_t>(b) * n + a;
        ++s.sharedAll[i];
        ++s.sharedAll[j];
        if (bothVisible) {
            ++s.sharedVisible[i];
            ++s.sharedVisible[j];
        }
    };
    for (int y = 0; y < h; ++y) {
        const int* row = labels.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const int cell = row[x];
            const int alpha = figure.at(x, y)[3];
            if (alpha > 0) {
                ++s.visible[cell];
                s.sumX[cell] += x;
                s.sumY[cell] += y;
                s.bounds[cell].Add(x, y);
                if (alpha >= opaqueAlpha) ++s.opaque[cell];
            }
            if (x + 1 < w && row[x + 1] != cell) share(cell, row[x + 1], alpha > 0 && figure.at(x + 1, y)[3] > 0);
            if (y + 1 < h && row[x + w] != cell) share(cell, row[x + w], alpha > 0 && figure.at(x, y + 1)[3] > 0);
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

// Union-find over pixel indices, for labelling connected regions in one pass.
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

// The 4-connected regions of visible pixels that belong to one piece; -1 for invisible pixels.
std::vector<int> LabelRegions(const engine::Image& figure, const std::vector<int>& pieceOfPixel, int& regionCount) {
    const int w = figure.width, h = figure.height;
    const std::size_t n = pieceOfPixel.size();
    auto visible = [&](std::size_t i) { return figure.rgba[i * 4 + 3] > 0; };
    Regions regions;
    regions.parent.resize(n);
    for (std::size_t i = 0; i < n; ++i) regions.parent[i] = static_cast<int>(i);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            if (!visible(i)) continue;
            if (x > 0 && visible(i - 1) && pieceOfPixel[i - 1] == pieceOfPixel[i])
                regions.Join(static_cast<int>(i), static_cast<int>(i - 1));
            if (y > 0 && visible(i - w) && pieceOfPixel[i - w] == pieceOfPixel[i])
                regions.Join(static_cast<int>(i), static_cast<int>(i - w));
        }
    }
    std::vector<int> regionOf(n, -1), idOfRoot(n, -1);
    regionCount = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!visible(i)) continue;
        const int root = regions.Find(static_cast<int>(i));
        if (idOfRoot[root] < 0) idOfRoot[root] = regionCount++;
        regionOf[i] = idOfRoot[root];
    }
    return regionOf;
}

// A cell can cut off a bit of the figure that hangs on another piece (a fin tip, the end of a
// leg). Every bit that is not its piece's largest goes to the piece it touches most, until each
// piece is one region; a bit that touches no other piece stays where it is.
void JoinStrayBits(const engine::Image& figure, std::vector<int>& pieceOfPixel, int pieceCount) {
    const int w = figure.width, h = figure.height;
    for (int round = 0; round < 4; ++round) {
        int count = 0;
        const std::vector<int> regionOf = LabelRegions(figure, pieceOfPixel, count);
        std::vector<long long> size(count, 0);
        std::vector<int> pieceOfRegion(count, -1);
        for (std::size_t i = 0; i < regionOf.size(); ++i) {
            if (regionOf[i] < 0) continue;
            ++size[regionOf[i]];
            pieceOfRegion[regionOf[i]] = pieceOfPixel[i];
        }
        std::vector<int> largest(pieceCount, -1);
        for (int r = 0; r < count; ++r) {
            int& best = largest[pieceOfRegion[r]];
            if (best < 0 || size[r] > size[best]) best = r;
        }
        // Touches between a stray region and other pieces, counted along its border.
        std::map<std::pair<int, int>, long long> touches;
        auto touch = [&](std::size_t i, std::size_t j) {
            if (regionOf[i] < 0 || regionOf[j] < 0 || pieceOfPixel[i] == pieceOfPixel[j]) return;
            if (largest[pieceOfPixel[i]] != regionOf[i]) ++touches[{regionOf[i], pieceOfPixel[j]}];
            if (largest[pieceOfPixel[j]] != regionOf[j]) ++touches[{regionOf[j], pieceOfPixel[i]}];
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * w + x;
                if (x + 1 < w) touch(i, i + 1);
                if (y + 1 < h) touch(i, i + w);
            }
        std::vector<int> moveTo(count, -1);
        std::vector<long long> most(count, 0);
        for (const auto& [key, n] : touches)
            if (n > most[key.first]) {
                most[key.first] = n;
                moveTo[key.first] = key.second;
            }
        bool moved = false;
        for (std::size_t i = 0; i < regionOf.size(); ++i)
            if (regionOf[i] >= 0 && moveTo[regionOf[i]] >= 0) {
                pieceOfPixel[i] = moveTo[regionOf[i]];
                moved = true;
            }
        if (!moved) return;
    }
}

// Pieces too narrow or too small for a child's fingers and eyes join the neighbour they share
// the longest cut with, smallest first, until every piece is readable or one is left. Returns the
// piece each piece ends up in.
std::vector<int> MergeUnreadable(const engine::Image& figure, const std::vector<int>& pieceOfPixel, int pieceCount,
                                 int opaqueAlpha, int minSide, float minShare) {
    const int w = figure.width, h = figure.height;
    const std::size_t n = static_cast<std::size_t>(pieceCount);
    std::vector<long long> area(n, 0);
    std::vector<Box> box(n);
    std::vector<long long> shared(n * n, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            const int alpha = figure.rgba[i * 4 + 3];
            if (alpha == 0) continue;
            const auto p = static_cast<std::size_t>(pieceOfPixel[i]);
            if (alpha >= opaqueAlpha) {
                ++area[p];
                box[p].Add(x, y);
            }
            auto share = [&](std::size_t j) {
                if (figure.rgba[j * 4 + 3] == 0 || pieceOfPixel[j] == pieceOfPixel[i]) return;
                const auto q = static_cast<std::size_t>(pieceOfPixel[j]);
                ++shared[p * n + q];
                ++shared[q * n + p];
            };
            if (x + 1 < w) share(i + 1);
            if (y + 1 < h) share(i + w);
        }
    }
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

// Opaque pixels with every gap narrower than twice the radius closed: dilate, then erode.
std::vector<std::uint8_t> Dilate(const std::vector<std::uint8_t>& mask, int w, int h, int radius);

std::vector<std::uint8_t> Closed(const std::vector<std::uint8_t>& mask, int w, int h, int radius) {
    std::vector<std::uint8_t> grown = Dilate(mask, w, h, radius);
    for (auto& v : grown) v = !v;
    std::vector<std::uint8_t> shrunk = Dilate(grown, w, h, radius);
    for (auto& v : shrunk) v = !v;
    return shrunk;
}

// Chebyshev dilation of a window mask, done as two separable passes.
std::vector<std::uint8_t> Dilate(const std::vector<std::uint8_t>& mask, int w, int h, int radius) {
    if (radius <= 0) return mask;
    std::vector<std::uint8_t> across(mask.size(), 0), out(mask.size(), 0);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* in = mask.data() + static_cast<std::size_t>(y) * w;
        std::uint8_t* o = across.data() + static_cast<std::size_t>(y) * w;
        int last = -4 * radius - 8;  // last set pixel seen
        for (int x = 0; x < w + radius; ++x) {
            if (x < w && in[x]) last = x;
            const int target = x - radius;
            if (target >= 0 && x - last <= 2 * radius) o[target] = 1;
        }
    }
    for (int x = 0; x < w; ++x) {
        int last = -4 * radius - 8;
        for (int y = 0; y < h + radius; ++y) {
            if (y < h && across[static_cast<std::size_t>(y) * w + x]) last = y;
            const int target = y - radius;
            if (target >= 0 && y - last <= 2 * radius) out[static_cast<std::size_t>(target) * w + x] = 1;
        }
    }
    return out;
}

// Three box passes down the columns, a whole row at a time so that the sums stay in cache and
// vectorise.
void BlurColumns(std::vector<float>& values, std::vector<float>& scratch, int w, int h, int radius) {
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    std::vector<float> sums(static_cast<std::size_t>(w));
    scratch.resize(values.size());
    for (int pass = 0; pass < 3; ++pass) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        auto addRow = [&](int y, float sign) {
            const float* row = values.data() + static_cast<std::size_t>(y) * w;
            for (int x = 0; x < w; ++x) sums[x] += sign * row[x];
        };
        for (int y = 0; y < std::min(radius, h); ++y) addRow(y, 1.0f);
        for (int y = 0; y < h; ++y) {
            if (y + radius < h) addRow(y + radius, 1.0f);
            if (y - radius - 1 >= 0) addRow(y - radius - 1, -1.0f);
            float* out = scratch.data() + static_cast<std::size_t>(y) * w;
            for (int x = 0; x < w; ++x) out[x] = sums[x] * scale;
        }
        values.swap(scratch);
    }
}

void Transpose(const std::vector<float>& in, std::vector<float>& out, int w, int h) {
    out.resize(in.size());
    constexpr int kTile = 32;
    for (int y0 = 0; y0 < h; y0 += kTile)
        for (int x0 = 0; x0 < w; x0 += kTile)
            for (int y = y0; y < std::min(h, y0 + kTile); ++y)
                for (int x = x0; x < std::min(w, x0 + kTile); ++x)
                    out[static_cast<std::size_t>(x) * h + y] = in[static_cast<std::size_t>(y) * w + x];
}

// Three box passes each way approximate a Gaussian; the padding holds all of the blurred mass.
void BoxBlur(std::vector<float>& values, int w, int h, int radius) {
    std::vector<float> scratch, turned;
    BlurColumns(values, scratch, w, h, radius);
    Transpose(values, turned, w, h);
    BlurColumns(turned, scratch, h, w, radius);
    Transpose(turned, values, h, w);
}

engine::Image MakeShadow(const engine::Image& piece, int passRadius, float opacity) {
    const int pad = 3 * passRadius;
    const int w = piece.width + 2 * pad, h = piece.height + 2 * pad;
    std::vector<float> alpha(static_cast<std::size_t>(w) * h, 0.0f);
    for (int y = 0; y < piece.height; ++y)
        for (int x = 0; x < piece.width; ++x)
            alpha[static_cast<std::size_t>(y + pad) * w + x + pad] = piece.at(x, y)[3];
    if (passRadius > 0) BoxBlur(alpha, w, h, passRadius);
    engine::Image shadow = engine::Image::blank(w, h);
    const float k = std::clamp(opacity, 0.0f, 1.0f);
    for (std::size_t i = 0; i < alpha.size(); ++i)
        shadow.rgba[i * 4 + 3] = static_cast<std::uint8_t>(std::clamp(alpha[i] * k + 0.5f, 0.0f, 255.0f));
    return shadow;
}

JigsawPiece ExtractPiece(const engine::Image& figure, const std::vector<int>& pieceOfPixel, int piece,
                         const Box& bounds, const JigsawOptions& options, int shadowPassRadius) {
    const int overlap = std::max(0, options.seamOverlap);
    const int wx0 = std::max(0, bounds.minX - overlap), wy0 = std::max(0, bounds.minY - overlap);
    const int wx1 = std::min(figure.width - 1, bounds.maxX + overlap);
    const int wy1 = std::min(figure.height - 1, bounds.maxY + overlap);
    const int ww = wx1 - wx0 + 1, wh = wy1 - wy0 + 1;

    std::vector<std::uint8_t> own(static_cast<std::size_t>(ww) * wh), solid(own.size());
    for (int y = 0; y < wh; ++y)
        for (int x = 0; x < ww; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * ww + x;
            own[i] = pieceOfPixel[static_cast<std::size_t>(y + wy0) * figure.width + x + wx0] == piece &&
                     figure.at(x + wx0, y + wy0)[3] > 0;
            solid[i] = own[i] && figure.at(x + wx0, y + wy0)[3] >= options.opaqueAlpha;
        }
    // The reach over a cut grows from the piece's solid pixels one step at a time through visible
    // pixels only: from a faint rim, or across a clear gap, it would copy a hairline or a speck of
    // the neighbour's outline into this piece.
    std::vector<std::uint8_t> reach = solid;
    for (int step = 0; step < overlap; ++step) {
        std::vector<std::uint8_t> grown = reach;
        for (int y = 0; y < wh; ++y)
            for (int x = 0; x < ww; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * ww + x;
                if (grown[i] || figure.at(x + wx0, y + wy0)[3] == 0) continue;
                grown[i] = (x > 0 && reach[i - 1]) || (x + 1 < ww && reach[i + 1]) || (y > 0 && reach[i - ww]) ||
                           (y + 1 < wh && reach[i + ww]);
            }
        reach.swap(grown);
    }
    for (std::size_t i = 0; i < reach.size(); ++i) reach[i] = reach[i] || own[i];

    Box crop;
    for (int y = 0; y < wh; ++y)
        for (int x = 0; x < ww; ++x)
            if (reach[static_cast<std::size_t>(y) * ww + x] && figure.at(x + wx0, y + wy0)[3] > 0) crop.Add(x, y);

    JigsawPiece out;
    const int cw = crop.maxX - crop.minX + 1, ch = crop.maxY - crop.minY + 1;
    out.image = engine::Image::blank(cw, ch);
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            const int mx = x + crop.minX, my = y + crop.minY;
            const std::uint8_t* src = figure.at(mx + wx0, my + wy0);
            std::uint8_t* dst = out.image.at(x, y);
            // Colour is kept under transparent pixels too, so filtering never pulls in black.
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            dst[3] = reach[static_cast<std::size_t>(my) * ww + mx] ? src[3] : 0;
        }
    }
    out.offsetX = wx0 + crop.minX;
    out.offsetY = wy0 + crop.minY;
    out.centerX = static_cast<float>(out.offsetX) + static_cast<float>(cw) / 2.0f;
    out.centerY = static_cast<float>(out.offsetY) + static_cast<float>(ch) / 2.0f;
    out.shadow = MakeShadow(out.image, shadowPassRadius, options.shadowOpacity);
    out.shadowOffsetX = -3 * shadowPassRadius;
    out.shadowOffsetY = -3 * shadowPassRadius;
    return out;
}

}  // namespace

engine::Image MakeBackedFigure(const engine::Image& figure, const JigsawOptions& options) {
    if (figure.empty() || figure.rgba.size() < static_cast<std::size_t>(figure.width) * figure.height * 4) return {};
    const int w = figure.width, h = figure.height;
    const int radius = static_cast<int>(std::lround(std::max(0.0f, options.backingRadius) * static_cast<float>(std::max(w, h))));
    const float opacity = std::clamp(options.backingOpacity, 0.0f, 1.0f);
    const int opaqueAlpha = std::clamp(options.opaqueAlpha, 1, 255);
    engine::Image out = figure;
    {
        int count = 0;
        const std::vector<int> regionOf = LabelRegions(figure, std::vector<int>(static_cast<std::size_t>(w) * h, 0), count);
        std::vector<int> size(static_cast<std::size_t>(count), 0), peak(static_cast<std::size_t>(count), 0);
        for (std::size_t i = 0; i < regionOf.size(); ++i) {
            if (regionOf[i] < 0) continue;
            ++size[regionOf[i]];
            peak[regionOf[i]] = std::max<int>(peak[regionOf[i]], figure.rgba[i * 4 + 3]);
        }
        for (std::size_t i = 0; i < regionOf.size(); ++i)
            if (regionOf[i] >= 0 && (peak[regionOf[i]] < opaqueAlpha || size[regionOf[i]] < options.dustPixels))
                out.rgba[i * 4 + 3] = 0;
    }
    if (radius <= 0 || opacity <= 0) return out;
    std::vector<std::uint8_t> solid(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < solid.size(); ++i) solid[i] = figure.rgba[i * 4 + 3] >= opaqueAlpha;
    const std::vector<std::uint8_t> closed = Closed(solid, w, h, radius);
    // A soft inner edge: the closed shape blurred, kept inside the shape.
    std::vector<float> soft(closed.begin(), closed.end());
    BoxBlur(soft, w, h, std::max(1, radius / 6));
    const float br = options.backingRed, bg = options.backingGreen, bb = options.backingBlue;
    for (std::size_t i = 0; i < closed.size(); ++i) {
        if (!closed[i]) continue;
        std::uint8_t* px = out.rgba.data() + i * 4;
        const float fa = px[3] / 255.0f;
        const float ba = opacity * std::clamp(soft[i] * 2.0f - 0.5f, 0.0f, 1.0f);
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
    return out;
}

std::vector<JigsawPiece> CutJigsaw(const engine::Image& original, int columns, int rows, std::uint32_t seed,
                                   const JigsawOptions& options) {
    const engine::Image figure = MakeBackedFigure(original, options);
    if (figure.empty()) return {};
    const int opaqueAlpha = std::clamp(options.opaqueAlpha, 1, 255);
    Box box = OpaqueBounds(figure, opaqueAlpha);
    if (box.empty()) box = OpaqueBounds(figure, 1);
    if (box.empty()) return {};

    const int boxW = box.maxX - box.minX + 1, boxH = box.maxY - box.minY + 1;
    Grid grid{};
    grid.columns = std::clamp(columns, 1, std::clamp(boxW / 4, 1, kMaxCellsPerSide));
    grid.rows = std::clamp(rows, 1, std::clamp(boxH / 4, 1, kMaxCellsPerSide));
    grid.left = static_cast<float>(box.minX);
    grid.top = static_cast<float>(box.minY);
    grid.cellW = static_cast<float>(boxW) / static_cast<float>(grid.columns);
    grid.cellH = static_cast<float>(boxH) / static_cast<float>(grid.rows);

    const std::vector<int> labels = CutCells(figure, grid, seed, options);
    const CellStats stats = MeasureCells(figure, labels, grid.Cells(), opaqueAlpha);
    const Grouping grouping = MergeSlivers(stats, options.minAreaShare);

    // Provisional pieces are the cell groups; bits move between them, and unreadable ones merge.
    std::vector<int> pieceOfPixel(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) pieceOfPixel[i] = std::max(0, grouping.group[labels[i]]);
    JoinStrayBits(figure, pieceOfPixel, grid.Cells());
    const std::vector<int> into = MergeUnreadable(figure, pieceOfPixel, grid.Cells(), opaqueAlpha,
                                                  std::max(0, options.minPieceSide), options.minReadableShare);
    for (int& p : pieceOfPixel) p = into[static_cast<std::size_t>(p)];

    // Pieces numbered in the order of their first cell; a piece left without pixels vanishes.
    std::vector<long long> pixels(static_cast<std::size_t>(grid.Cells()), 0);
    for (std::size_t i = 0; i < pieceOfPixel.size(); ++i) pixels[pieceOfPixel[i]] += figure.rgba[i * 4 + 3] > 0;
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
    for (int y = 0; y < figure.height; ++y) {
        for (int x = 0; x < figure.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * figure.width + x;
            int& p = pieceOfPixel[i];
            p = number[p];
            const int alpha = figure.rgba[i * 4 + 3];
            if (alpha == 0 || p < 0) continue;
            bounds[p].Add(x, y);
            pieces[p].opaquePixels += alpha >= opaqueAlpha;
        }
    }

    const float blurPixels = std::max(0.0f, options.shadowBlur) * static_cast<float>(std::max(figure.width, figure.height));
    const int shadowPassRadius = blurPixels > 0 ? std::max(1, static_cast<int>(std::lround(blurPixels / 3.0f))) : 0;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        JigsawPiece cut = ExtractPiece(figure, pieceOfPixel, static_cast<int>(p), bounds[p], options, shadowPassRadius);
        cut.cells = std::move(pieces[p].cells);
        cut.opaquePixels = pieces[p].opaquePixels;
        pieces[p] = std::move(cut);
    }
    return pieces;
}

engine::Image MakeSilhouette(const engine::Image& figure, const std::vector<JigsawPiece>& pieces,
                             const SilhouetteOptions& options) {
    if (figure.empty()) return {};
    const int w = figure.width, h = figure.height;
    const std::size_t n = static_cast<std::size_t>(w) * h;
    // The shape, and which piece shows most at each pixel.
    std::vector<std::uint8_t> alpha(n, 0);
    std::vector<int> owner(n, -1);
    if (pieces.empty()) {
        for (std::size_t i = 0; i < n; ++i) alpha[i] = figure.rgba[i * 4 + 3];
    }
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        const JigsawPiece& piece = pieces[p];
        for (int y = 0; y < piece.image.height; ++y)
            for (int x = 0; x < piece.image.width; ++x) {
                const int fx = x + piece.offsetX, fy = y + piece.offsetY;
                if (fx < 0 || fy < 0 || fx >= w || fy >= h) continue;
                const std::size_t i = static_cast<std::size_t>(fy) * w + fx;
                const std::uint8_t a = piece.image.at(x, y)[3];
                if (a > alpha[i]) {
                    alpha[i] = a;
                    owner[i] = static_cast<int>(p);
                }
            }
    }
    // Outlines where two pieces meet inside the shape, and along the shape's edge.
    std::vector<float> line(n, 0.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            if (alpha[i] < 128) continue;
            auto differs = [&](int ax, int ay) {
                if (ax < 0 || ay < 0 || ax >= w || ay >= h) return true;
                const std::size_t j = static_cast<std::size_t>(ay) * w + ax;
                return alpha[j] < 128 || owner[j] != owner[i];
            };
            if (differs(x + 1, y) || differs(x, y + 1) || differs(x - 1, y) || differs(x, y - 1)) line[i] = 1;
        }
    const int lineRadius = std::max(1, options.lineWidth / 2);
    std::vector<std::uint8_t> lineMask(n);
    for (std::size_t i = 0; i < n; ++i) lineMask[i] = line[i] > 0;
    lineMask = Dilate(lineMask, w, h, lineRadius);
    std::vector<float> soft(lineMask.begin(), lineMask.end());
    BoxBlur(soft, w, h, 1);

    engine::Image out = engine::Image::blank(w, h);
    const float fillK = std::clamp(options.opacity, 0.0f, 1.0f);
    const float lineK = std::clamp(options.lineOpacity, 0.0f, 1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const float shape = alpha[i] / 255.0f;
        const float fa = shape * fillK;
        const float la = std::clamp(soft[i] * 1.5f, 0.0f, 1.0f) * lineK * shape;
        const float a = la + fa * (1 - la);
        std::uint8_t* px = out.rgba.data() + i * 4;
        if (a <= 0) {
            px[0] = options.red;
            px[1] = options.green;
            px[2] = options.blue;
            continue;
        }
        auto mix = [&](float l, float f) { return static_cast<std::uint8_t>(std::clamp((l * la + f * fa * (1 - la)) / a + 0.5f, 0.0f, 255.0f)); };
        px[0] = mix(options.lineRed, options.red);
        px[1] = mix(options.lineGreen, options.green);
        px[2] = mix(options.lineBlue, options.blue);
        px[3] = static_cast<std::uint8_t>(std::clamp(a * 255.0f + 0.5f, 0.0f, 255.0f));
    }
    return out;
}

}  // namespace yapboz
