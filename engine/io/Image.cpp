#include "engine/io/Image.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace engine {

namespace {
// The pixels of a picture read from a file; none when the file does not hold what its header said.
std::vector<std::uint8_t> Decoded(const Image& picture) {
    Image decoded = DecodePicture(*picture.encoded);
    if (decoded.empty() || decoded.width != picture.width || decoded.height != picture.height) {
        // The header was read when the picture was loaded; the rest of the file is damaged.
        Log::Warning("not a picture: its pixels cannot be decoded (" + std::to_string(picture.width) + "x" +
                     std::to_string(picture.height) + ")");
        picture.encoded.reset();
        picture.released = false;
        return {};
    }
    return std::move(decoded.rgba);
}
}  // namespace

bool Image::EnsurePixels() const {
    if (!rgba.empty()) return true;
    if (!encoded) return false;
    rgba = Decoded(*this);
    return !rgba.empty();
}

Image Image::OwnCopy() const {
    Image copy{width, height, {}, bled};
    copy.drawnOnly = drawnOnly;
    if (!rgba.empty())
        copy.rgba = rgba;
    else if (encoded)
        copy.rgba = Decoded(*this);
    if (copy.rgba.empty()) return {};
    return copy;
}

void Image::ReleasePixels() const {
    if (rgba.empty()) return;
    std::vector<std::uint8_t>().swap(rgba);
    if (!encoded) released = true;
}

namespace {
// Needs a picture at least 2 pixels on each side; an odd picture's last column and row are left out.
Image Halved(const Image& in) {
    const int w = in.width / 2, h = in.height / 2;
    Image out = Image::blank(w, h);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* top = in.at(0, 2 * y);
        const std::uint8_t* bottom = in.at(0, 2 * y + 1);
        std::uint8_t* q = out.at(0, y);
        for (int x = 0; x < w; ++x, top += 8, bottom += 8, q += 4) {
            const std::uint8_t* p[4] = {top, top + 4, bottom, bottom + 4};
            const unsigned alpha = 0u + p[0][3] + p[1][3] + p[2][3] + p[3][3];
            const bool plainMean = alpha == 0 || alpha == 4 * 255;  // opaque, or clear (the bled colours)
            for (int c = 0; c < 3; ++c) {
                const unsigned value = plainMean
                    ? (0u + p[0][c] + p[1][c] + p[2][c] + p[3][c] + 2) / 4
                    : (0u + p[0][c] * p[0][3] + p[1][c] * p[1][3] + p[2][c] * p[2][3] + p[3][c] * p[3][3] + alpha / 2) / alpha;
                q[c] = static_cast<std::uint8_t>(value);
            }
            q[3] = static_cast<std::uint8_t>((alpha + 2) / 4);
        }
    }
    // A clear block keeps the mean of the colours bled under it, so the half picture is bled too.
    out.bled = in.bled;
    return out;
}
}  // namespace

Image ShrunkToFit(const Image& image, int maxSide) {
    if (!image.EnsurePixels()) return {};
    const auto tooLarge = [maxSide](const Image& i) {
        return !i.empty() && maxSide > 0 && std::max(i.width, i.height) > maxSide && std::min(i.width, i.height) > 1;
    };
    // The first halving reads the picture itself: copying 4 MB first only to halve it cost as much.
    Image out;
    if (tooLarge(image)) {
        out = Halved(image);
    } else {
        out = image;
        out.encoded.reset();  // the copy's pixels are its own
        out.released = false;
    }
    out.drawnOnly = false;
    while (tooLarge(out)) out = Halved(out);
    return out;
}

}  // namespace engine
