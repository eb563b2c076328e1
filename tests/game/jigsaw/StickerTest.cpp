#include "game/jigsaw/Sticker.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/jigsaw/Figures.h"

namespace yapboz {
namespace {

using jigsawtest::Figure;

// Whether the figure pixel (x, y) is inside the sticker.
bool Covers(const Sticker& s, int x, int y) { return s.Contains(x / s.grid.scale, y / s.grid.scale); }

// Two tall bars `gap` pixels apart on a 100 px picture, planned one cell per pixel: closing 4
// cells and a border of 2 grow the bars by 6, so a gap closes when no cell of it is more than 6
// from a bar.
Sticker BarsApart(int gap, StickerOptions& options) {
    options.closeRadius = 0.04f;
    options.border = 0.02f;
    const int left = 50 - gap / 2 - 20;
    return PlanSticker(Figure(100, 100, [&](int x, int y) {
                           const bool inBars = (x >= left && x < left + 20) || (x >= left + 20 + gap && x < left + 40 + gap);
                           return inBars && y >= 15 && y < 85 ? 255 : 0;
                       }),
                       options);
}

TEST(StickerTest, GapOfTwiceTheReachClosesAndOneMorePixelStaysOpen) {
    StickerOptions options;
    const Sticker closed = BarsApart(12, options);
    ASSERT_EQ(closed.grid.scale, 1);
    const int left = 50 - 6 - 20;
    for (int x = left + 20; x < left + 32; ++x) EXPECT_TRUE(closed.Contains(x, 50)) << x;

    const Sticker open = BarsApart(13, options);
    const int middle = 50 - 6 - 20 + 20 + 6;  // the gap's middle column
    EXPECT_FALSE(open.Contains(middle, 50));
    EXPECT_TRUE(open.Contains(middle - 6, 50)) << "the border still grows each bar";
    EXPECT_TRUE(open.Contains(middle + 6, 50));
}

TEST(StickerTest, TheFigureLiesInsideWithTheBorderAllRound) {
    StickerOptions options;
    const engine::Image figure = jigsawtest::Animal(200);
    const Sticker s = PlanSticker(figure, options);
    ASSERT_FALSE(s.empty());
    const float border = options.border * static_cast<float>(std::max(s.grid.width, s.grid.height));
    for (int y = 0; y < figure.height; ++y)
        for (int x = 0; x < figure.width; ++x)
            if (figure.at(x, y)[3] >= 128) {
                ASSERT_GE(s.inside[s.grid.index(x / s.grid.scale, y / s.grid.scale)], border - 1.5f) << x << "," << y;
            }
}

// A ring's hole and the space between two far discs are part of one sticker: a sticker has no
// holes and is one piece of paper.
TEST(StickerTest, HolesAreFilledAndPartsFarApartAreBridged) {
    const Sticker ring = PlanSticker(Figure(120, 120, [](int x, int y) {
        const float d = std::hypot(x + 0.5f - 60, y + 0.5f - 60);
        return d > 30 && d < 50 ? 255 : 0;
    }));
    EXPECT_TRUE(Covers(ring, 60, 60));

    const Sticker two = PlanSticker(Figure(200, 100, [](int x, int y) {
        return std::hypot(x + 0.5f - 40, y + 0.5f - 50) < 25 || std::hypot(x + 0.5f - 160, y + 0.5f - 50) < 25 ? 255 : 0;
    }));
    // Between the discs a bridge crosses every column near the middle.
    for (int x = 40; x <= 160; ++x) {
        bool crossed = false;
        for (int y = 35; y <= 65; ++y) crossed = crossed || Covers(two, x, y);
        EXPECT_TRUE(crossed) << x;
    }
    EXPECT_FALSE(Covers(two, 100, 10));
}

TEST(StickerTest, DustApartFromTheFigureGetsNoSticker) {
    engine::Image figure = jigsawtest::Disc(200, 60);
    for (int y = 4; y < 6; ++y)
        for (int x = 4; x < 6; ++x) jigsawtest::Paint(figure, x, y, 255);
    const Sticker s = PlanSticker(figure);
    EXPECT_FALSE(Covers(s, 5, 5));
    EXPECT_TRUE(Covers(s, 100, 100));
}

TEST(StickerTest, EmptyOrUnreadFigureHasNoSticker) {
    EXPECT_TRUE(PlanSticker(engine::Image::blank(64, 64)).empty());
    EXPECT_TRUE(PlanSticker(engine::Image{}).empty());
    EXPECT_TRUE(PlanSticker(engine::Image{64, 64}).empty());  // its pixels are not here
}

// Laid on its sticker the figure keeps its opaque pixels, has the sticker's one colour wherever
// it was clear inside the outline, fades over a few pixels at the outline and is clear beyond it
// (in the sticker's colour, for filtering).
TEST(StickerTest, LaidFigureShowsOneCleanColourWithASoftEdge) {
    StickerOptions options;
    const engine::Image figure = jigsawtest::Animal(400);
    engine::Image laid = figure;
    const Sticker s = PlanSticker(laid, options);
    LayOnSticker(laid, s, options);
    EXPECT_TRUE(laid.bled);
    for (int y = 0; y < figure.height; y += 3)
        for (int x = 0; x < figure.width; x += 3) {
            const std::uint8_t* f = figure.at(x, y);
            const std::uint8_t* l = laid.at(x, y);
            if (f[3] == 255) {
                ASSERT_TRUE(std::equal(f, f + 4, l)) << x << "," << y;
            } else if (l[3] == 255) {
                ASSERT_EQ(l[0], options.red);
                ASSERT_EQ(l[1], options.green);
                ASSERT_EQ(l[2], options.blue);
            } else {
                ASSERT_EQ(l[0], options.red);  // the soft edge and the clear outside
                ASSERT_EQ(l[2], options.blue);
            }
        }
    // Between the narrow pair of front legs (13 px apart): sticker. Between the pairs (108 px): clear.
    EXPECT_EQ(laid.at(123, 300)[3], 255);
    EXPECT_EQ(laid.at(200, 320)[3], 0);
    // Across the outline below the body the alpha falls from opaque to clear over a few pixels.
    int soft = 0;
    for (int y = 250; y < 300; ++y) soft += laid.at(200, y)[3] > 0 && laid.at(200, y)[3] < 255;
    EXPECT_GE(soft, 1);
    EXPECT_LE(soft, 4);
}

}  // namespace
}  // namespace yapboz
