#pragma once
// How many 4-connected regions of visible pixels a piece's picture holds: a piece a child can
// take in one hand is one.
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

}  // namespace jigsawtest
