#pragma once
// Small figures for the cutter's tests: colour varies with position so that a pixel copied from
// the wrong place shows, and the shapes have what real figures have (round outlines, legs, a tail).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/io/Image.h"

namespace jigsawtest {

inline void Paint(engine::Image& image, int x, int y, int alpha) {
    std::uint8_t* p = image.at(x, y);
    p[0] = static_cast<std::uint8_t>(x * 7 % 256);
    p[1] = static_cast<std::uint8_t>(y * 5 % 256);
    p[2] = static_cast<std::uint8_t>((x + y) * 3 % 256);
    p[3] = static_cast<std::uint8_t>(alpha);
}

inline engine::Image Figure(int w, int h, const std::function<int(int, int)>& alphaAt) {
    engine::Image image = engine::Image::blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Paint(image, x, y, alphaAt(x, y));
    return image;
}

// A disc with an anti-aliased rim, so faint pixels are present.
inline engine::Image Disc(int size, float radius) {
    const float c = size / 2.0f;
    return Figure(size, size, [&](int x, int y) {
        const float coverage = std::clamp(radius - std::hypot(x + 0.5f - c, y + 0.5f - c) + 0.5f, 0.0f, 1.0f);
        return static_cast<int>(std::lround(coverage * 255));
    });
}

// A four-legged animal seen from the side: a round body, a head on a neck, legs apart with wide
// gaps between the pairs and narrow ones inside each pair, and a thin tail.
inline engine::Image Animal(int size) {
    const float s = static_cast<float>(size) / 400.0f;
    return Figure(size, size, [&](int x, int y) {
        const float px = (x + 0.5f) / s, py = (y + 0.5f) / s;
        const bool body = std::hypot((px - 200) / 130, (py - 190) / 70) <= 1;
        const bool head = std::hypot(px - 90, py - 90) <= 45;
        const bool neck = px > 80 && px < 125 && py > 90 && py < 180;
        bool leg = false;
        for (float lx : {95.0f, 130.0f, 260.0f, 295.0f}) leg = leg || (px > lx && px < lx + 22 && py > 200 && py < 350);
        const bool tail = px > 320 && px < 370 && std::abs(py - (170 - (px - 320) * 0.8f)) < 4;
        return body || head || neck || leg || tail ? 255 : 0;
    });
}

}  // namespace jigsawtest
