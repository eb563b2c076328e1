#include "engine/io/Image.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace engine {

namespace {
// The pixels of a picture read from a file; none when the file does not hold what its header said.
std::vector<std::uint8_t> Decoded(const Image& picture) {
    Image decoded = picture.halfOfEncoded ? DecodePictureHalved(*picture.encoded) : DecodePicture(*picture.encoded);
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

Image Halved(const Image& in) {
    const int w = in.width / 2, h = in.height / 2;
    Image out = Image::blank(w, h);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* top = in.at(0, 2 * y);
        const std::uint8_t* bottom = in.at(0, 2 * y + 1);
        std::uint8_t* q = out.at(0, y);
        for (int x = 0; x < w; ++x, top += 8, bottom += 8, q += 4) MeanOfFour({top, top + 4, bottom, bottom + 4}, q);
    }
    // A clear block keeps the mean of the colours bled under it, so the half picture is bled too.
    out.bled = in.bled;
    return out;
}

namespace {
constexpr int kChannelBits = 21;
constexpr std::uint64_t kChannelMask = (std::uint64_t{1} << kChannelBits) - 1;

std::uint64_t Packed(unsigned r, unsigned g, unsigned b) {
    return std::uint64_t{r} | (std::uint64_t{g} << kChannelBits) | (std::uint64_t{b} << (2 * kChannelBits));
}

// 2^32 / d rounded up, for d up to four alphas: floor(n * it / 2^32) is n / d for every n below
// 2^28 / d, and a channel's sum plus half the divisor stays below 2^18.
struct Reciprocals {
    std::uint64_t of[4 * 255 + 1] = {};
    constexpr Reciprocals() {
        for (std::uint64_t d = 1; d <= 4 * 255; ++d) of[d] = (std::uint64_t{1} << 32) / d + 1;
    }
};
constexpr Reciprocals kReciprocals;
}  // namespace

PaletteHalving::PaletteHalving(const std::uint8_t (&colours)[256][4]) {
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t* c = colours[i];
        plain_[i] = Packed(c[0], c[1], c[2]);
        weighted_[i] = Packed(0u + c[0] * c[3], 0u + c[1] * c[3], 0u + c[2] * c[3]);
        alpha_[i] = c[3];
        std::memcpy(colours_[i], c, 4);
    }
}

void PaletteHalving::HalveRows(const std::uint8_t* top, const std::uint8_t* bottom, std::uint32_t width,
                               std::uint8_t* out) const {
    const std::uint32_t w = width / 2;
    std::uint32_t x = 0;
    while (x < w) {
        // Most of a figure is runs of one index (its clear ground, its flat colours): eight
        // indices alike in both rows are four pixels of that index's own colour.
        if (x + 4 <= w) {
            std::uint64_t t, b;
            std::memcpy(&t, top, 8);
            std::memcpy(&b, bottom, 8);
            if (t == b && t == (t & 0xff) * 0x0101010101010101u) {
                for (int k = 0; k < 4; ++k) std::memcpy(out + 4 * k, colours_[top[0]], 4);
                x += 4, top += 8, bottom += 8, out += 16;
                continue;
            }
        }
        const std::uint32_t end = x + 4 <= w ? x + 4 : w;
        for (; x < end; ++x, top += 2, bottom += 2, out += 4) {
            const unsigned a = top[0], b = top[1], c = bottom[0], d = bottom[1];
            const unsigned alpha = 0u + alpha_[a] + alpha_[b] + alpha_[c] + alpha_[d];
            // A clear block (the bled colours) takes the plain mean: the sums over a divisor of 4.
            // An opaque one's weighted mean is its plain mean too, so one formula serves the rest.
            const std::uint64_t sums = alpha == 0 ? plain_[a] + plain_[b] + plain_[c] + plain_[d]
                                                  : weighted_[a] + weighted_[b] + weighted_[c] + weighted_[d];
            const unsigned divisor = alpha == 0 ? 4u : alpha;
            const std::uint64_t reciprocal = kReciprocals.of[divisor], half = divisor / 2;
            out[0] = static_cast<std::uint8_t>(((sums & kChannelMask) + half) * reciprocal >> 32);
            out[1] = static_cast<std::uint8_t>((((sums >> kChannelBits) & kChannelMask) + half) * reciprocal >> 32);
            out[2] = static_cast<std::uint8_t>(((sums >> (2 * kChannelBits)) + half) * reciprocal >> 32);
            out[3] = static_cast<std::uint8_t>((alpha + 2) / 4);
        }
    }
}

Image ShrunkToFit(const Image& image, int maxSide) {
    const auto tooLarge = [maxSide](const Image& i) {
        return !i.empty() && maxSide > 0 && std::max(i.width, i.height) > maxSide && std::min(i.width, i.height) > 1;
    };
    // Decoded halved when first needed: no whole picture decoded, nor kept in the shared one.
    if (tooLarge(image) && !image.hasPixels() && image.encoded && !image.halfOfEncoded &&
        std::max(image.width, image.height) / 2 <= maxSide) {
        Image half{image.width / 2, image.height / 2, {}, image.bled};
        half.encoded = image.encoded;
        half.halfOfEncoded = true;
        return half;
    }
    if (!image.EnsurePixels()) return {};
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
