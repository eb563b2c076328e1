#include "engine/io/Image.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace engine {

bool Image::EnsurePixels() const {
    if (!rgba.empty()) return true;
    if (!encoded) return false;
    Image decoded = DecodePicture(*encoded);
    if (decoded.empty() || decoded.width != width || decoded.height != height) {
        // The header was read when the picture was loaded; the rest of the file is damaged.
        Log::Warning("not a picture: its pixels cannot be decoded (" + std::to_string(width) + "x" + std::to_string(height) + ")");
        encoded.reset();
        released = false;
        return false;
    }
    rgba = std::move(decoded.rgba);
    return true;
}

void Image::ReleasePixels() const {
    if (rgba.empty()) return;
    std::vector<std::uint8_t>().swap(rgba);
    if (!encoded) released = true;
}

namespace {
Image Halved(const Image& in) {
    const int w = std::max(1, in.width / 2), h = std::max(1, in.height / 2);
    Image out = Image::blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned sum[3] = {0, 0, 0}, clear[3] = {0, 0, 0}, alpha = 0, n = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int sx = std::min(in.width - 1, 2 * x + dx), sy = std::min(in.height - 1, 2 * y + dy);
                    const std::uint8_t* p = in.at(sx, sy);
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += p[c] * static_cast<unsigned>(p[3]);
                        clear[c] += p[c];
                    }
                    alpha += p[3];
                    ++n;
                }
            std::uint8_t* q = out.at(x, y);
            for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>(alpha ? (sum[c] + alpha / 2) / alpha : (clear[c] + n / 2) / n);
            q[3] = static_cast<std::uint8_t>((alpha + n / 2) / n);
        }
    // A clear block keeps the mean of the colours bled under it, so the half picture is bled too.
    out.bled = in.bled;
    return out;
}
}  // namespace

Image ShrunkToFit(const Image& image, int maxSide) {
    if (!image.EnsurePixels()) return {};
    Image out = image;
    out.encoded.reset();  // the copy's pixels are its own
    out.released = false;
    out.drawnOnly = false;
    while (!out.empty() && maxSide > 0 && std::max(out.width, out.height) > maxSide && std::min(out.width, out.height) > 1)
        out = Halved(out);
    return out;
}

}  // namespace engine
