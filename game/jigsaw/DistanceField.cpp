/*
 * Turns a grid of start values into squared distances by running the same one-line minimum along
 * the rows and then the columns. Line first builds the lower envelope of parabolas, one rooted at
 * each cell, then reads it off from left to right.
 */
#include "game/jigsaw/DistanceField.h"

#include <algorithm>
#include <limits>

namespace yapboz {
namespace {

// One line: f (n values, `stride` apart) becomes min over q of (p - q)^2 + f(q).
void Line(float* f, int n, int stride, std::vector<float>& values, std::vector<int>& hull, std::vector<float>& bounds) {
    values.resize(static_cast<std::size_t>(n));
    hull.resize(static_cast<std::size_t>(n));
    bounds.resize(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i < n; ++i) values[static_cast<std::size_t>(i)] = f[static_cast<std::ptrdiff_t>(i) * stride];
    constexpr float kInf = std::numeric_limits<float>::infinity();
    int k = 0;
    hull[0] = 0;
    bounds[0] = -kInf;
    bounds[1] = kInf;
    // Where the parabola at q meets the one at p, for p < q; beyond that point q's is the lower.
    auto cross = [&](int q, int p) {
        return ((values[static_cast<std::size_t>(q)] + static_cast<float>(q) * q) -
                (values[static_cast<std::size_t>(p)] + static_cast<float>(p) * p)) /
               (2.0f * static_cast<float>(q - p));
    };
    for (int q = 1; q < n; ++q) {
        float s = cross(q, hull[static_cast<std::size_t>(k)]);
        // A parabola overtaken before its own stretch begins is dropped. For 0, 100, 0 the middle
        // one goes and the outer two meet at 1, giving 0, 1, 0. The values must be finite: only
        // then does the -infinity in bounds[0] stop k from going below zero.
        while (s <= bounds[static_cast<std::size_t>(k)]) {
            --k;
            s = cross(q, hull[static_cast<std::size_t>(k)]);
        }
        ++k;
        hull[static_cast<std::size_t>(k)] = q;
        bounds[static_cast<std::size_t>(k)] = s;
        bounds[static_cast<std::size_t>(k) + 1] = kInf;
    }
    k = 0;
    for (int p = 0; p < n; ++p) {
        while (bounds[static_cast<std::size_t>(k) + 1] < static_cast<float>(p)) ++k;
        const int q = hull[static_cast<std::size_t>(k)];
        f[static_cast<std::ptrdiff_t>(p) * stride] = static_cast<float>((p - q) * (p - q)) + values[static_cast<std::size_t>(q)];
    }
}

}  // namespace

// After the rows a cell knows only the nearest start in its own row; the columns then add the
// squared row difference and take the least.
void SquaredDistances(std::vector<float>& d, int w, int h) {
    std::vector<float> values, bounds;
    std::vector<int> hull;
    for (int y = 0; y < h; ++y) Line(d.data() + static_cast<std::size_t>(y) * w, w, 1, values, hull, bounds);
    for (int x = 0; x < w; ++x) Line(d.data() + x, h, w, values, hull, bounds);
}

}  // namespace yapboz
