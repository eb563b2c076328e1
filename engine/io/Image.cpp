#include "engine/io/Image.h"

#include <algorithm>

namespace engine {
namespace {
Image Halved(const Image& in) {
    const int w = std::max(1, in.width / 2), h = std::max(1, in.height / 2);
    Image out = Image::blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned sum[3] = {0, 0, 0}, alpha = 0, n = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int sx = std::min(in.width - 1, 2 * x + dx), sy = std::min(in.height - 1, 2 * y + dy);
                    const std::uint8_t* p = in.at(sx, sy);
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * static_cast<unsigned>(p[3]);
                    alpha += p[3];
                    ++n;
                }
            std::uint8_t* q = out.at(x, y);
            for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>(alpha ? (sum[c] + alpha / 2) / alpha : 0);
            q[3] = static_cast<std::uint8_t>((alpha + n / 2) / n);
        }
    return out;
}
}  // namespace

Image ShrunkToFit(const Image& image, int maxSide) {
    Image out = image;
    while (!out.empty() && maxSide > 0 && std::max(out.width, out.height) > maxSide && std::min(out.width, out.height) > 1)
        out = Halved(out);
    return out;
}

}  // namespace engine
