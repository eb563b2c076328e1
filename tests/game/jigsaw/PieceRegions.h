#pragma once
// What makes a piece readable for a child: how many 4-connected regions of visible pixels its
// picture holds (a piece taken in one hand is one), and how wide its solid part is.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/io/Image.h"

namespace jigsawtest {

inline int Regions(const engine::Image& image) {
    std::vector<char> seen(static_cast<std::size_t>(image.width) * image.height, 0);
    std::vector<std::size_t> stack;
    int regions = 0;
    for (std::size_t start = 0; start < seen.size(); ++start) {
        if (seen[start] || image.rgba[start * 4 + 3] == 0) continue;
        ++regions;
        stack.assign(1, start);
        seen[start] = 1;
        while (!stack.empty()) {
            const std::size_t i = stack.back();
            stack.pop_back();
            const int x = static_cast<int>(i % image.width), y = static_cast<int>(i / image.width);
            const int around[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& a : around) {
                if (a[0] < 0 || a[1] < 0 || a[0] >= image.width || a[1] >= image.height) continue;
                const std::size_t j = static_cast<std::size_t>(a[1]) * image.width + a[0];
                if (!seen[j] && image.rgba[j * 4 + 3] > 0) {
                    seen[j] = 1;
                    stack.push_back(j);
                }
            }
        }
    }
    return regions;
}

// The shorter side of the box around the piece's solid pixels (alpha >= 128).
inline int ShorterSolidSide(const engine::Image& image) {
    int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y)[3] >= 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    return maxX < 0 ? 0 : std::min(maxX - minX, maxY - minY) + 1;
}

}  // namespace jigsawtest
