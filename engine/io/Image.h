#pragma once
// A decoded picture in memory: 8-bit RGBA, straight (not premultiplied) alpha, rows top to bottom.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

struct Image {
    Image() = default;
    Image(int w, int h, std::vector<std::uint8_t> pixels = {}, bool isBled = false)
        : width(w), height(h), rgba(std::move(pixels)), bled(isBled) {}

    int width = 0;
    int height = 0;
    // width * height * 4 bytes, or none while the pixels are elsewhere. Mutable because where a
    // shared picture keeps its pixels may change under its users: one read from a file decodes
    // them at first use, one drawn in a window gives them up once its texture holds them.
    mutable std::vector<std::uint8_t> rgba;
    // Set by whoever made the picture when its fully transparent pixels already carry the colour
    // they should show at an edge (a black shadow, a flat-coloured silhouette, a picture the asset
    // pipeline bled): uploads copy it as it is instead of bleeding colour in.
    bool bled = false;
    // The file the pixels decode from (a PNG's or JPEG's bytes), for a picture read from one.
    mutable std::shared_ptr<const std::vector<std::uint8_t>> encoded;
    // Made only to be drawn (a cut piece, its shadow): once a texture holds it, its pixels may go
    // for good. A picture made in memory without it keeps its pixels, since it may live for the
    // run and meet another drawing (a shared card, the particle dot).
    bool drawnOnly = false;
    // The pixels were given up for good (a texture holds them; nothing can decode them again).
    mutable bool released = false;
    // The pixels decode from `encoded` halved (a figure at the lower quality levels): its file holds
    // twice this picture's size, and no copy of the whole is made on the way.
    bool halfOfEncoded = false;

    bool empty() const { return width <= 0 || height <= 0 || (rgba.empty() && !encoded && !released); }
    bool hasPixels() const { return !rgba.empty(); }
    // Makes the pixels readable (at, rgba), decoding them from the file when they are not here;
    // false when they cannot be had (a damaged file is logged and the picture becomes empty).
    bool EnsurePixels() const;
    // A picture of its own with these pixels, for work that changes them: decoded from the file
    // when they are not here, without keeping them here. Empty when they cannot be had (a damaged
    // file is logged and this picture becomes empty, as with EnsurePixels).
    Image OwnCopy() const;
    // Frees the pixels, keeping the size; a picture read from a file can decode them again.
    void ReleasePixels() const;
    // Whether a drawing may free the pixels once its texture holds them.
    bool releasable() const { return encoded != nullptr || drawnOnly; }

    std::uint8_t* at(int x, int y) { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* at(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }

    static Image blank(int w, int h) { return Image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 0)}; }
};

// The picture halved (2x2 pixels into one, colour weighted by alpha so edges keep their colour)
// until its larger side is at most maxSide; a copy when it already fits. A bled picture stays bled.
// A picture read from a file whose pixels are not here and that one halving fits comes back
// undecoded, to be decoded halved from the same file when first needed (halfOfEncoded); otherwise
// the pixels are decoded first, and the result is empty when they cannot be had.
Image ShrunkToFit(const Image& image, int maxSide);
// One halving; needs at least 2 pixels on each side (an odd last column or row is left out).
Image Halved(const Image& in);
// One pixel of a halving from the 2x2 block p (top left, top right, bottom left, bottom right).
inline void MeanOfFour(const std::uint8_t* const (&p)[4], std::uint8_t* q) {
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

// Halves rows of palette indices as MeanOfFour halves their colours, to the same bytes, without
// a division a pixel: runs of one index are its colour; elsewhere each index's colour and its
// colour times its alpha are looked up packed three channels to a word, four of them summed at
// once, and the sum divided through a table of reciprocals (exact for every sum four can make).
class PaletteHalving {
public:
    // colours: the RGBA of each of the 256 indices a byte can hold.
    explicit PaletteHalving(const std::uint8_t (&colours)[256][4]);
    // One row of width / 2 pixels (4 bytes each) into out from two rows of width indices.
    void HalveRows(const std::uint8_t* top, const std::uint8_t* bottom, std::uint32_t width, std::uint8_t* out) const;

private:
    std::uint64_t plain_[256];     // red, green, blue at bits 0, 21, 42
    std::uint64_t weighted_[256];  // each of them times alpha, likewise
    std::uint16_t alpha_[256];
    std::uint8_t colours_[256][4];
};

}  // namespace engine
