#include "game/jigsaw/Sticker.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "game/jigsaw/DistanceField.h"

namespace yapboz {

namespace {

constexpr float kFar = 1e9f;  // far beyond any squared distance on the grid, still exact in sums

// Cells holding any pixel as solid as the threshold. A cell found solid is not looked at again in
// the rows below: inside the figure each cell costs one pixel.
std::vector<std::uint8_t> CoarseShape(const engine::Image& figure, const CutPlanGrid& g, int opaqueAlpha) {
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(g.cells()), 0);
    for (int y = 0; y < figure.height; ++y) {
        const std::uint8_t* alpha = figure.at(0, y) + 3;
        std::uint8_t* row = cells.data() + g.index(0, y / g.scale);
        for (int c = 0; c < g.width; ++c) {
            if (row[c]) continue;
            const int x1 = std::min(figure.width, (c + 1) * g.scale);
            for (int x = c * g.scale; x < x1; ++x)
                if (alpha[4 * x] >= opaqueAlpha) {
                    row[c] = 1;
                    break;
                }
        }
    }
    return cells;
}

struct Radii {
    float close = 0;   // cells
    float border = 0;
    int pad = 0;       // cells around the grid, so that growing is not cut at the picture's edge
};

// Two passes of 1-2-1 each way: the outline runs between cell centres without the grid's steps.
void Smooth(std::vector<float>& v, int w, int h) {
    std::vector<float> t(v.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * w + x;
                t[i] = 0.25f * (v[x > 0 ? i - 1 : i] + 2 * v[i] + v[x + 1 < w ? i + 1 : i]);
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * w + x;
                v[i] = 0.25f * (t[y > 0 ? i - w : i] + 2 * t[i] + t[y + 1 < h ? i + w : i]);
            }
    }
}

// The closed and grown shape's signed distance to its outline, over the padded grid.
std::vector<float> Outline(const std::vector<std::uint8_t>& shape, const CutPlanGrid& g, const Radii& r) {
    const int pw = g.width + 2 * r.pad, ph = g.height + 2 * r.pad;
    std::vector<float> d(static_cast<std::size_t>(pw) * ph, kFar);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (shape[g.index(x, y)]) d[static_cast<std::size_t>(y + r.pad) * pw + x + r.pad] = 0;
    SquaredDistances(d, pw, ph);
    // Grown by the closing radius and the border, then shrunk back by the closing radius: narrow
    // gaps stay filled, and the shape keeps the border all round.
    const float grow = r.close + r.border;
    for (float& v : d) v = v <= grow * grow ? kFar : 0;
    SquaredDistances(d, pw, ph);
    for (float& v : d) v = v > 0 ? std::sqrt(v) - 0.5f - r.close : -0.5f - r.close;
    Smooth(d, pw, ph);
    return d;
}

// Clear cells the outside cannot reach are holes: the sticker has none.
void FillHoles(std::vector<float>& inside, int w, int h) {
    std::vector<std::uint8_t> reached(inside.size(), 0);
    std::vector<int> stack;
    auto push = [&](int x, int y) {
        const std::size_t i = static_cast<std::size_t>(y) * w + x;
        if (inside[i] > 0 || reached[i]) return;
        reached[i] = 1;
        stack.push_back(static_cast<int>(i));
    };
    for (int x = 0; x < w; ++x) push(x, 0), push(x, h - 1);
    for (int y = 0; y < h; ++y) push(0, y), push(w - 1, y);
    while (!stack.empty()) {
        const int c = stack.back();
        stack.pop_back();
        const int cx = c % w, cy = c / w;
        if (cx > 0) push(cx - 1, cy);
        if (cx + 1 < w) push(cx + 1, cy);
        if (cy > 0) push(cx, cy - 1);
        if (cy + 1 < h) push(cx, cy + 1);
    }
    for (std::size_t i = 0; i < inside.size(); ++i)
        if (!reached[i] && inside[i] <= 0) inside[i] = 1;
}

// Straight lines of shape cells from the largest part of the sticker to each other part, between
// their nearest cells: grown like the rest they hold the sticker together. A part around no more
// than dustCells of the figure's cells is dust that resampling left, and goes instead. False when
// the sticker is one part.
bool Bridge(std::vector<std::uint8_t>& shape, const CutPlanGrid& g, const std::vector<float>& padded, const Radii& r,
            int dustCells) {
    const int pw = g.width + 2 * r.pad, ph = g.height + 2 * r.pad;
    std::vector<std::uint8_t> in(padded.size());
    for (std::size_t i = 0; i < padded.size(); ++i) in[i] = padded[i] > 0;
    std::vector<int> sizes;
    const std::vector<int> part = ConnectedParts<std::uint8_t>(in, pw, ph, 0, false, sizes);
    if (sizes.size() < 2) return false;
    const int main = static_cast<int>(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
    // Each part's rim: its cells beside a cell outside it.
    std::vector<std::vector<int>> rim(sizes.size());
    for (int y = 1; y + 1 < ph; ++y)
        for (int x = 1; x + 1 < pw; ++x) {
            const int i = y * pw + x;
            const int p = part[static_cast<std::size_t>(i)];
            if (p < 0) continue;
            if (part[static_cast<std::size_t>(i - 1)] != p || part[static_cast<std::size_t>(i + 1)] != p ||
                part[static_cast<std::size_t>(i - pw)] != p || part[static_cast<std::size_t>(i + pw)] != p)
                rim[static_cast<std::size_t>(p)].push_back(i);
        }
    std::vector<int> figureCells(sizes.size(), 0);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const int p = part[static_cast<std::size_t>(y + r.pad) * pw + x + r.pad];
            if (p >= 0 && shape[g.index(x, y)]) ++figureCells[static_cast<std::size_t>(p)];
        }
    for (std::size_t p = 0; p < rim.size(); ++p) {
        if (static_cast<int>(p) == main) continue;
        if (figureCells[p] <= dustCells) {
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x)
                    if (part[static_cast<std::size_t>(y + r.pad) * pw + x + r.pad] == static_cast<int>(p)) shape[g.index(x, y)] = 0;
            continue;
        }
        long long best = -1;
        int from = 0, to = 0;
        for (int a : rim[static_cast<std::size_t>(main)])
            for (int b : rim[p]) {
                const long long dx = a % pw - b % pw, dy = a / pw - b / pw;
                if (best < 0 || dx * dx + dy * dy < best) best = dx * dx + dy * dy, from = a, to = b;
            }
        if (best < 0) continue;
        const int x0 = from % pw, y0 = from / pw, x1 = to % pw, y1 = to / pw;
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int k = 0; k <= steps; ++k) {
            const float t = steps ? static_cast<float>(k) / static_cast<float>(steps) : 0.0f;
            const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t)) - r.pad;
            const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t)) - r.pad;
            if (x >= 0 && y >= 0 && x < g.width && y < g.height) shape[g.index(x, y)] = 1;
        }
    }
    return true;
}

}  // namespace

Sticker PlanSticker(const engine::Image& figure, const StickerOptions& options) {
    Sticker s;
    if (figure.empty() || figure.rgba.size() < static_cast<std::size_t>(figure.width) * figure.height * 4) return s;
    CutPlanGrid& g = s.grid;
    g.figureWidth = figure.width;
    g.figureHeight = figure.height;
    g.scale = PlanScale(std::max(figure.width, figure.height), options.cellsAcross);
    g.width = (figure.width + g.scale - 1) / g.scale;
    g.height = (figure.height + g.scale - 1) / g.scale;
    std::vector<std::uint8_t> shape = CoarseShape(figure, g, std::clamp(options.opaqueAlpha, 1, 255));
    if (std::find(shape.begin(), shape.end(), 1) == shape.end()) return s;
    const float side = static_cast<float>(std::max(g.width, g.height));
    Radii r;
    r.close = std::max(0.0f, options.closeRadius) * side;
    r.border = std::max(1.0f, options.border * side);
    r.pad = static_cast<int>(std::ceil(r.close + r.border)) + 2;
    const int pw = g.width + 2 * r.pad, ph = g.height + 2 * r.pad;
    std::vector<float> padded = Outline(shape, g, r);
    FillHoles(padded, pw, ph);
    // Parts too far apart for the closing (a balloon's string, a bird's egg) are bridged, dust cleared.
    for (int round = 0; round < 3 && Bridge(shape, g, padded, r, options.dustCells); ++round) {
        padded = Outline(shape, g, r);
        FillHoles(padded, pw, ph);
    }
    s.inside.resize(static_cast<std::size_t>(g.cells()));
    const float k = static_cast<float>(g.scale);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            // The picture's own edge is an outline too: a figure that reaches it fades there.
            const float cx = (static_cast<float>(x) + 0.5f) * k, cy = (static_cast<float>(y) + 0.5f) * k;
            const float edge = std::min(std::min(cx, static_cast<float>(figure.width) - cx),
                                        std::min(cy, static_cast<float>(figure.height) - cy)) / k;
            const float v = std::min(padded[static_cast<std::size_t>(y + r.pad) * pw + x + r.pad], edge - 0.25f);
            s.inside[g.index(x, y)] = v;
            s.cellCount += v > 0;
        }
    return s;
}

Sticker HalvedSticker(const Sticker& sticker) {
    Sticker h;
    const CutPlanGrid& g = sticker.grid;
    h.grid = g;
    h.grid.scale = 2 * g.scale;
    h.grid.width = (g.width + 1) / 2;
    h.grid.height = (g.height + 1) / 2;
    h.inside.assign(static_cast<std::size_t>(h.grid.cells()), -kFar);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            float& v = h.inside[h.grid.index(x / 2, y / 2)];
            v = std::max(v, 0.5f * sticker.inside[g.index(x, y)]);
        }
    for (float v : h.inside) h.cellCount += v > 0;
    return h;
}

void LayOnSticker(engine::Image& figure, const Sticker& sticker, const StickerOptions& options) {
    const CutPlanGrid& g = sticker.grid;
    if (sticker.empty() || figure.width != g.figureWidth || figure.height != g.figureHeight) return;
    const int w = figure.width, h = figure.height, k = g.scale;
    const float soft = std::max(1.0f, options.edgeSoftness * static_cast<float>(std::max(w, h)) / 1000.0f);
    // Pixel centres fall between four cell centres, where the outline's distance is interpolated:
    // each such quad is whole inside (1), whole outside (0) or on the outline (2).
    const float full = 0.5f * soft / static_cast<float>(k) + 0.01f;
    const CellSpans across = SpansBetweenCells(w, g.width, k), down = SpansBetweenCells(h, g.height, k);
    const int qw = std::max(1, g.width - 1), qh = std::max(1, g.height - 1);
    std::vector<std::uint8_t> kind(static_cast<std::size_t>(qw) * qh);
    for (int y = 0; y < qh; ++y)
        for (int x = 0; x < qw; ++x) {
            float lo = kFar, hi = -kFar;
            for (int dy = 0; dy <= 1; ++dy)
                for (int dx = 0; dx <= 1; ++dx) {
                    const float v = sticker.inside[g.index(std::min(x + dx, g.width - 1), std::min(y + dy, g.height - 1))];
                    lo = std::min(lo, v), hi = std::max(hi, v);
                }
            kind[static_cast<std::size_t>(y) * qw + x] = lo >= full ? 1 : hi <= -full ? 0 : 2;
        }
    const int sr = options.red, sg = options.green, sb = options.blue;
    auto cellAt = [&](int cx, int cy) { return sticker.inside[g.index(std::min(cx, g.width - 1), std::min(cy, g.height - 1))]; };
    // The figure over the sticker at `as` (straight alpha); opaque figure pixels stay as they are.
    auto over = [&](std::uint8_t* px, int as) {
        const int fa = px[3];
        if (fa == 255) return;
        if (as == 0) {
            px[0] = static_cast<std::uint8_t>(sr), px[1] = static_cast<std::uint8_t>(sg), px[2] = static_cast<std::uint8_t>(sb), px[3] = 0;
            return;
        }
        const int under = as * (255 - fa);
        const int den = fa * 255 + under;
        px[0] = static_cast<std::uint8_t>((px[0] * fa * 255 + sr * under + den / 2) / den);
        px[1] = static_cast<std::uint8_t>((px[1] * fa * 255 + sg * under + den / 2) / den);
        px[2] = static_cast<std::uint8_t>((px[2] * fa * 255 + sb * under + den / 2) / den);
        px[3] = static_cast<std::uint8_t>((den + 127) / 255);
    };
    const std::uint8_t clearBytes[4] = {static_cast<std::uint8_t>(sr), static_cast<std::uint8_t>(sg), static_cast<std::uint8_t>(sb), 0};
    std::uint32_t clear;
    std::memcpy(&clear, clearBytes, 4);
    // The alpha bytes of two pixels read as one word, in the machine's byte order.
    const std::uint8_t alphaBytes[8] = {0, 0, 0, 255, 0, 0, 0, 255};
    std::uint64_t alphas;
    std::memcpy(&alphas, alphaBytes, 8);
    std::vector<std::uint8_t> clearRow(static_cast<std::size_t>(w) * 4);
    for (int x = 0; x < w; ++x) std::memcpy(clearRow.data() + 4 * x, &clear, 4);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* rowPixels = figure.at(0, y);
        const int y0 = down.low[static_cast<std::size_t>(y)];
        const float ty = down.t[static_cast<std::size_t>(y)];
        const std::uint8_t* kinds = kind.data() + static_cast<std::size_t>(std::min(y0, qh - 1)) * qw;
        for (int q = 0; q < qw; ++q) {
            const int x0 = across.start[static_cast<std::size_t>(q)];
            int q1 = q + 1;
            // Quads of one kind come in stretches: clear and inside ones are done a stretch at a time.
            if (kinds[q] != 2)
                while (q1 < qw && kinds[q1] == kinds[q]) ++q1;
            const int x1 = across.start[static_cast<std::size_t>(q1)];
            std::uint8_t* px = rowPixels + 4 * x0;
            if (kinds[q] == 0) {
                std::memcpy(px, clearRow.data(), static_cast<std::size_t>(x1 - x0) * 4);
            } else if (kinds[q] == 1) {
                // Inside, most of the figure is opaque: four pixels checked at once.
                int x = x0;
                for (; x + 4 <= x1; x += 4, px += 16) {
                    std::uint64_t a, b;
                    std::memcpy(&a, px, 8);
                    std::memcpy(&b, px + 8, 8);
                    if ((a & b & alphas) == alphas) continue;
                    for (int i = 0; i < 4; ++i) over(px + 4 * i, 255);
                }
                for (; x < x1; ++x, px += 4) over(px, 255);
            } else {
                const float c00 = cellAt(q, y0), c10 = cellAt(q + 1, y0), c01 = cellAt(q, y0 + 1), c11 = cellAt(q + 1, y0 + 1);
                const float left = c00 + (c01 - c00) * ty, right = c10 + (c11 - c10) * ty;
                for (int x = x0; x < x1; ++x, px += 4) {
                    const float tx = across.t[static_cast<std::size_t>(x)];
                    const float inside = (left + (right - left) * tx) * static_cast<float>(k);
                    const int as = static_cast<int>(std::clamp(0.5f + inside / soft, 0.0f, 1.0f) * 255.0f + 0.5f);
                    if (as == 0) std::memcpy(px, &clear, 4);
                    else over(px, as);
                }
            }
            q = q1 - 1;
        }
    }
    figure.bled = true;
}

}  // namespace yapboz
