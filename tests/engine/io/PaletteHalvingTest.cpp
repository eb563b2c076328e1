// The palette halving's runs, sums and reciprocals must give the very bytes MeanOfFour gives from
// the colours, whatever the palette: clear, opaque and part-clear blocks, mixes of them, and runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/io/Image.h"

using engine::MeanOfFour;
using engine::PaletteHalving;

TEST(PaletteHalving, GivesMeanOfFourOnRandomPalettesAndAlphas) {
    std::mt19937 random(20270102);
    constexpr std::uint32_t kWidth = 257;  // odd: the last column is left out
    std::vector<std::uint8_t> top(kWidth), bottom(kWidth), halved(4 * (kWidth / 2));
    for (int palette = 0; palette < 400; ++palette) {
        std::uint8_t colours[256][4];
        for (auto& colour : colours) {
            for (int c = 0; c < 3; ++c) colour[c] = static_cast<std::uint8_t>(random());
            // Clear and opaque entries are most of a figure's palette; the rest any alpha at all.
            const unsigned kind = random() % 4;
            colour[3] = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<std::uint8_t>(random());
        }
        const PaletteHalving halving(colours);
        for (int rows = 0; rows < 9; ++rows) {
            if (rows % 3 == 2) {
                // Runs of one index down both rows, of any length and starting anywhere: a
                // figure's flat colours, taken eight indices at a time where they allow it.
                for (std::uint32_t x = 0; x < kWidth;) {
                    const std::uint32_t end = std::min(kWidth, x + 1 + static_cast<std::uint32_t>(random() % 24));
                    const auto index = static_cast<std::uint8_t>(random());
                    for (; x < end; ++x) top[x] = bottom[x] = index;
                }
                if (random() % 2) bottom[random() % kWidth] ^= 1;  // a run broken in one row only
            } else {
                const unsigned spread = rows % 3 ? 256 : 4;  // few indices, so blocks of one colour too
                for (std::uint32_t x = 0; x < kWidth; ++x) {
                    top[x] = static_cast<std::uint8_t>(random() % spread);
                    bottom[x] = static_cast<std::uint8_t>(random() % spread);
                }
            }
            halving.HalveRows(top.data(), bottom.data(), kWidth, halved.data());
            for (std::uint32_t x = 0; x < kWidth / 2; ++x) {
                std::uint8_t expected[4];
                MeanOfFour({colours[top[2 * x]], colours[top[2 * x + 1]], colours[bottom[2 * x]], colours[bottom[2 * x + 1]]},
                           expected);
                for (int c = 0; c < 4; ++c)
                    ASSERT_EQ(halved[4 * x + c], expected[c]) << "palette " << palette << " row " << rows << " pixel " << x;
            }
        }
    }
}

TEST(PaletteHalving, GivesMeanOfFourForEveryAlphaSumAtTheExtremesOfColour) {
    // Each divisor four alphas can sum to, with the channel sums at their largest and smallest.
    for (unsigned alpha = 0; alpha <= 255; ++alpha)
        for (const std::uint8_t value : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{254}, std::uint8_t{255}}) {
            std::uint8_t colours[256][4] = {};
            colours[0][0] = colours[0][1] = colours[0][2] = value;
            colours[0][3] = static_cast<std::uint8_t>(alpha);
            colours[1][0] = colours[1][1] = colours[1][2] = 255;
            colours[1][3] = 255;
            const PaletteHalving halving(colours);
            for (const std::uint8_t other : {std::uint8_t{0}, std::uint8_t{1}}) {
                const std::uint8_t top[2] = {0, other}, bottom[2] = {0, 0};
                std::uint8_t halved[4], expected[4];
                halving.HalveRows(top, bottom, 2, halved);
                MeanOfFour({colours[0], colours[other], colours[0], colours[0]}, expected);
                for (int c = 0; c < 4; ++c) ASSERT_EQ(halved[c], expected[c]) << "alpha " << alpha << " value " << int{value};
            }
        }
}
