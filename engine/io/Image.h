#pragma once
// A decoded picture in memory: 8-bit RGBA, straight (not premultiplied) alpha, rows top to bottom.
#include <cstdint>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0 || rgba.empty(); }
    std::uint8_t* at(int x, int y) { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* at(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }

    static Image blank(int w, int h) { return Image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 0)}; }
};

// The picture halved (2x2 pixels into one, colour weighted by alpha so edges keep their colour)
// until its larger side is at most maxSide; a copy when it already fits.
Image ShrunkToFit(const Image& image, int maxSide);

}  // namespace engine
