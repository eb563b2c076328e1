#include "engine/io/Image.h"

#include <algorithm>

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
