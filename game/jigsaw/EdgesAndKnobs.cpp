#include "game/jigsaw/EdgesAndKnobs.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace yapboz {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfWidth = 0.95f;  // the knob's foot, each way along the edge, in depths

void AppendCubic(std::vector<PlanPoint>& out, PlanPoint p0, PlanPoint c1, PlanPoint c2, PlanPoint p1, int steps) {
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float s = 1.0f - t;
        const float a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
        out.push_back({a * p0.x + b * c1.x + c * c2.x + d * p1.x, a * p0.y + b * c1.y + c * c2.y + d * p1.y});
    }
}

// The knob in units of its depth: u along the edge from its middle, v away from the edge into
// the other piece. A shoulder eases into a pinched neck, then a round head overhangs it to v = 1.
std::vector<PlanPoint> KnobShape(float headShift, float headRadius) {
    const float beta = kPi / 4;
    const float hc = 1.0f - headRadius;
    const float cb = std::cos(beta), sb = std::sin(beta);
    const float neck = 0.25f;
    const PlanPoint p0{-kHalfWidth, 0}, c1{-0.55f, 0};
    const PlanPoint p1{headShift - headRadius * cb, hc - headRadius * sb};
    const PlanPoint c2{p1.x + neck * cb, p1.y - neck * sb};
    const PlanPoint p2{headShift + headRadius * cb, hc - headRadius * sb};
    const PlanPoint c3{p2.x - neck * cb, p2.y - neck * sb};
    const PlanPoint c4{0.55f, 0}, p3{kHalfWidth, 0};
    std::vector<PlanPoint> shape{p0};
    AppendCubic(shape, p0, c1, c2, p1, 16);
    const float sweep = kPi + 2 * beta;
    constexpr int kArcSteps = 28;
    for (int i = 1; i <= kArcSteps; ++i) {
        const float theta = kPi + beta - sweep * static_cast<float>(i) / kArcSteps;
        shape.push_back({headShift + headRadius * std::cos(theta), hc + headRadius * std::sin(theta)});
    }
    AppendCubic(shape, p2, c3, c4, p3, 16);
    return shape;
}

struct Edge {
    int a = 0, b = 0;
    std::vector<PlanPoint> midpoints;  // of the cell sides the two pieces share
};

std::vector<Edge> InnerEdges(const Division& d) {
    const CutPlanGrid& g = d.grid;
    const int n = d.count();
    std::vector<int> slot(static_cast<std::size_t>(n) * n, -1);
    std::vector<Edge> edges;
    auto add = [&](int p, int q, float x, float y) {
        if (p < 0 || q < 0 || p == q) return;
        const int a = std::min(p, q), b = std::max(p, q);
        int& s = slot[static_cast<std::size_t>(a) * n + b];
        if (s < 0) s = static_cast<int>(edges.size()), edges.push_back({a, b, {}});
        edges[static_cast<std::size_t>(s)].midpoints.push_back({x, y});
    };
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const int p = d.piece[g.index(x, y)];
            if (x + 1 < g.width) add(p, d.piece[g.index(x + 1, y)], static_cast<float>(x) + 1.0f, static_cast<float>(y) + 0.5f);
            if (y + 1 < g.height) add(p, d.piece[g.index(x, y + 1)], static_cast<float>(x) + 0.5f, static_cast<float>(y) + 1.0f);
        }
    // In the order of the pieces, whatever order the cells met them in.
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.a != r.a ? l.a < r.a : l.b < r.b; });
    return edges;
}

struct Frame {
    PlanPoint centre, along, across;  // across points from the owner into the other piece
    float depth = 0;
    PlanPoint At(float u, float v) const {
        return {centre.x + (along.x * u + across.x * v) * depth, centre.y + (along.y * u + across.y * v) * depth};
    }
};

// Whether the knob's ground lies inside the sticker, on its two pieces and clear of other knobs;
// marks it taken when it does.
bool Fits(const Sticker& sticker, const Division& d, const Frame& f, int owner, int into, float clearance,
          std::vector<std::uint8_t>& taken, bool mark) {
    const CutPlanGrid& g = d.grid;
    const float reach = (kHalfWidth + 0.2f) * f.depth + clearance;
    const float near = std::max(0.8f, 0.3f * f.depth);  // cells either side of the edge may be either piece's
    const int x0 = std::max(0, static_cast<int>(std::floor(f.centre.x - reach - f.depth))), x1 = std::min(g.width - 1, static_cast<int>(std::ceil(f.centre.x + reach + f.depth)));
    const int y0 = std::max(0, static_cast<int>(std::floor(f.centre.y - reach - f.depth))), y1 = std::min(g.height - 1, static_cast<int>(std::ceil(f.centre.y + reach + f.depth)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f - f.centre.x, py = static_cast<float>(y) + 0.5f - f.centre.y;
            const float u = px * f.along.x + py * f.along.y, v = px * f.across.x + py * f.across.y;
            if (std::abs(u) > reach || v < -0.35f * f.depth || v > f.depth + clearance) continue;
            const std::size_t i = g.index(x, y);
            if (mark) {
                taken[i] = 1;
                continue;
            }
            if (taken[i] || sticker.inside[i] < clearance) return false;
            const int p = d.piece[i];
            if (v > near && p != into) return false;
            if (v < -near && p != owner) return false;
            if (p != owner && p != into) return false;
        }
    return true;
}

}  // namespace

std::vector<Knob> PlaceKnobs(const Sticker& sticker, const Division& d, std::uint32_t seed, const KnobOptions& options) {
    std::vector<Knob> knobs;
    if (d.count() < 2) return knobs;
    engine::SplitMix64 random(seed);
    std::vector<std::uint8_t> taken(static_cast<std::size_t>(d.grid.cells()), 0);
    double total = 0;
    for (int a : d.area) total += a;
    const float side = static_cast<float>(std::sqrt(total / d.count()));
    for (const Edge& e : InnerEdges(d)) {
        // Every draw is made whether or not the knob fits, so one edge never changes another's.
        const bool flip = random.Below(2) == 1;
        const float shift = (random.Unit() * 2 - 1) * options.shiftJitter;
        const float grow = 1 + (random.Unit() * 2 - 1) * options.sizeJitter;
        const float radius = 0.40f + random.Unit() * 0.04f;
        const int owner = flip ? e.b : e.a, into = flip ? e.a : e.b;
        const DivisionSite& so = d.sites[static_cast<std::size_t>(owner)];
        const DivisionSite& si = d.sites[static_cast<std::size_t>(into)];
        float nx = si.x - so.x, ny = si.y - so.y;
        const float length = std::sqrt(nx * nx + ny * ny);
        if (length <= 0) continue;
        nx /= length, ny /= length;
        // The edge is the line of equal power between the two sites; its middle is where the
        // shared cell sides gather (the one nearest their mean, so it is on the edge itself).
        PlanPoint mean{0, 0};
        for (const PlanPoint& m : e.midpoints) mean.x += m.x, mean.y += m.y;
        mean.x /= static_cast<float>(e.midpoints.size()), mean.y /= static_cast<float>(e.midpoints.size());
        PlanPoint middle = e.midpoints.front();
        for (const PlanPoint& m : e.midpoints)
            if (std::hypot(m.x - mean.x, m.y - mean.y) < std::hypot(middle.x - mean.x, middle.y - mean.y)) middle = m;
        auto power = [](const DivisionSite& s, PlanPoint p) { return (p.x - s.x) * (p.x - s.x) + (p.y - s.y) * (p.y - s.y) - s.weight; };
        const float off = (power(so, middle) - power(si, middle)) / (2 * length);
        const PlanPoint onEdge{middle.x - nx * off, middle.y - ny * off};
        float lo = 0, hi = 0;
        for (const PlanPoint& m : e.midpoints) {
            const float u = (m.x - onEdge.x) * -ny + (m.y - onEdge.y) * nx;
            lo = std::min(lo, u), hi = std::max(hi, u);
        }
        Frame f;
        f.along = {-ny, nx};
        f.across = {nx, ny};
        for (const float scale : {1.0f, 0.8f, 0.65f}) {
            f.depth = options.size * side * grow * scale;
            if (f.depth < 2) break;  // too small to see or to hold
            bool placed = false;
            for (const float at : {0.0f, 0.25f, -0.25f}) {
                const float u = at * (hi - lo);
                f.centre = {onEdge.x + f.along.x * u, onEdge.y + f.along.y * u};
                if (!Fits(sticker, d, f, owner, into, options.clearance, taken, false)) continue;
                Fits(sticker, d, f, owner, into, options.clearance, taken, true);
                Knob k;
                k.owner = owner;
                k.into = into;
                for (const PlanPoint& p : KnobShape(shift, radius)) k.outline.push_back(f.At(p.x, p.y));
                knobs.push_back(std::move(k));
                placed = true;
                break;
            }
            if (placed) break;
        }
    }
    return knobs;
}

}  // namespace yapboz
