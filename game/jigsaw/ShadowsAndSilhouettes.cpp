#include "game/jigsaw/ShadowsAndSilhouettes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <type_traits>

namespace yapboz {
namespace {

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

Box VisibleBounds(const engine::Image& figure) {
    Box box;
    for (int y = 0; y < figure.height; ++y) {
        const std::uint8_t* alpha = figure.at(0, y) + 3;
        int first = 0, last = figure.width - 1;
        while (first < figure.width && alpha[4 * first] == 0) ++first;
        if (first == figure.width) continue;
        while (alpha[4 * last] == 0) --last;
        box.Add(first, y);
        box.Add(last, y);
    }
    return box;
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

}  // namespace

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
        shape = VisibleBounds(figure);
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
