#pragma once
// What makes a piece readable for a child: how many 4-connected regions of visible pixels its
// picture holds (a piece taken in one hand is one), and how wide its solid part is.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/io/Image.h"

namespace jigsawtest {

// Raw pointers and a stack of fixed size: the sanitizer build runs this unoptimised over every
// piece of many puzzles, where each vector call would be a call of its own.
inline int Regions(const engine::Image& image) {
    if (image.width <= 0 || image.height <= 0) return 0;
    const std::size_t n = static_cast<std::size_t>(image.width) * image.height;
    std::vector<char> seenPixels(n, 0);
    std::vector<std::size_t> stackPixels(n);  // each pixel goes on the stack at most once
    char* seen = seenPixels.data();
    std::size_t* stack = stackPixels.data();
    const std::uint8_t* alpha = image.rgba.data() + 3;
    const std::size_t width = static_cast<std::size_t>(image.width);
    int regions = 0;
    for (std::size_t start = 0; start < n; ++start) {
        if (seen[start] || alpha[start * 4] == 0) continue;
        ++regions;
        std::size_t top = 0;
        stack[top++] = start;
        seen[start] = 1;
        while (top > 0) {
            const std::size_t i = stack[--top];
            const std::size_t x = i % width;
            // Left, right, up, down.
            const std::size_t around[4] = {x > 0 ? i - 1 : n, x + 1 < width ? i + 1 : n, i >= width ? i - width : n,
                                           i + width < n ? i + width : n};
            for (const std::size_t j : around)
                if (j < n && !seen[j] && alpha[j * 4] > 0) {
                    seen[j] = 1;
                    stack[top++] = j;
                }
        }
    }
    return regions;
}

// The shorter side of the box around the piece's solid pixels (alpha >= 128).
inline int ShorterSolidSide(const engine::Image& image) {
    if (image.width <= 0 || image.height <= 0) return 0;
    int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
    const std::uint8_t* alpha = image.rgba.data() + 3;
    for (int y = 0; y < image.height; ++y, alpha += 4 * static_cast<std::size_t>(image.width))
        for (int x = 0; x < image.width; ++x)
            if (alpha[4 * x] >= 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    return maxX < 0 ? 0 : std::min(maxX - minX, maxY - minY) + 1;
}

}  // namespace jigsawtest
