#include "game/jigsaw/ScatterLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

namespace yapboz {
namespace {

using engine::Vec2;

// Pieces of a square picture of side `side` centred at (centreX, 0), cut columns x rows. Every
// inner edge has a knob of a quarter of the cell, growing out of one of its two cells in turn.
// The back button's corner and the other top corner of the view, as a puzzle keeps them.
void CornerButtons(ScatterInput& in) {
    const float corner = 2.63f;  // 188 reference pixels
    in.buttons = {{in.view.minX, in.view.maxY - corner, in.view.minX + corner, in.view.maxY},
                  {in.view.maxX - corner, in.view.maxY - corner, in.view.maxX, in.view.maxY}};
    in.buttonMargin = 0.56f;  // 40 reference pixels
}

ScatterInput Puzzle(int columns, int rows, float side, float centreX, std::uint32_t seed) {
    ScatterInput in;
    CornerButtons(in);
    in.figure = {centreX - side / 2, -side / 2, centreX + side / 2, side / 2};
    in.seed = seed;
    const float cw = side / columns, ch = side / rows, knob = 0.25f * std::min(cw, ch);
    // Whether the knob of the edge right of (below) cell c, r grows out of that cell.
    auto outRight = [](int c, int r) { return (c + r) % 2 == 0; };
    auto outDown = [](int c, int r) { return (c + 2 * r) % 3 != 0; };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const float left = c > 0 && !outRight(c - 1, r) ? knob : 0;
            const float right = c + 1 < columns && outRight(c, r) ? knob : 0;
            const float top = r > 0 && !outDown(c, r - 1) ? knob : 0;
            const float bottom = r + 1 < rows && outDown(c, r) ? knob : 0;
            in.sizes.push_back({cw + left + right, ch + top + bottom});
            in.homes.push_back({in.figure.minX + (c + 0.5f) * cw + (right - left) / 2,
                                in.figure.maxY - (r + 0.5f) * ch - (bottom - top) / 2});
        }
    }
    return in;
}

WorldRect Box(const ScatterInput& in, const std::vector<Vec2>& at, std::size_t i) {
    const Vec2 c = at[i], s = in.sizes[i];
    return {c.x - s.x / 2, c.y - s.y / 2, c.x + s.x / 2, c.y + s.y / 2};
}

bool Overlaps(const WorldRect& a, const WorldRect& b) {
    const float e = 1e-3f;  // touching is not overlapping
    return a.minX < b.maxX - e && b.minX < a.maxX - e && a.minY < b.maxY - e && b.minY < a.maxY - e;
}

// Both checks hold every piece to them: a layout that lost pieces fails here, not passes.
void ExpectInsideView(const ScatterInput& in, const std::vector<Vec2>& at) {
    ASSERT_EQ(at.size(), in.sizes.size());
    const float e = 1e-4f;
    for (std::size_t i = 0; i < at.size(); ++i) {
        const WorldRect b = Box(in, at, i);
        EXPECT_GE(b.minX, in.view.minX + in.margin - e) << i;
        EXPECT_LE(b.maxX, in.view.maxX - in.margin + e) << i;
        EXPECT_GE(b.minY, in.view.minY + in.margin - e) << i;
        EXPECT_LE(b.maxY, in.view.maxY - in.margin + e) << i;
    }
}

void ExpectAwayFromHome(const ScatterInput& in, const std::vector<Vec2>& at) {
    ASSERT_EQ(at.size(), in.homes.size());
    for (std::size_t i = 0; i < at.size(); ++i)
        EXPECT_GT(std::hypot(at[i].x - in.homes[i].x, at[i].y - in.homes[i].y), 1.5f * in.snapDistance) << i;
}

void ExpectClearOfButtons(const ScatterInput& in, const WorldRect& b, std::size_t i) {
    const float m = in.buttonMargin;
    for (const WorldRect& k : in.buttons)
        EXPECT_FALSE(Overlaps(b, {k.minX - m, k.minY - m, k.maxX + m, k.maxY + m})) << "piece " << i << " by a button";
}

TEST(ScatterLayoutTest, LaysPiecesClearAroundThePicture) {
    struct Case {
        int columns, rows;
        float side, centreX;
    };
    // A solid picture 8 units high leaves the pieces about 5.7 units on either side.
    const Case cases[] = {{2, 2, 8, 0},      {3, 2, 8, 0},    {3, 3, 8, 0}, {4, 3, 8, 0},
                          {3, 3, 7.5f, 0.5f}, {4, 3, 7.5f, -0.5f}, {4, 4, 8, 0}};
    for (const Case& c : cases) {
        for (std::uint32_t seed : {1u, 2u, 3u, 4242u, 0xDEADBEEFu}) {
            SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows) + " side " +
                         std::to_string(c.side) + " seed " + std::to_string(seed));
            const ScatterInput in = Puzzle(c.columns, c.rows, c.side, c.centreX, seed);
            const ScatterResult out = ScatterPieces(in);
            ASSERT_EQ(out.positions.size(), in.sizes.size());
            EXPECT_TRUE(out.clear);
            ExpectInsideView(in, out.positions);
            ExpectAwayFromHome(in, out.positions);
            int left = 0;
            for (std::size_t i = 0; i < out.positions.size(); ++i) {
                const WorldRect b = Box(in, out.positions, i);
                EXPECT_FALSE(Overlaps(b, in.figure)) << "piece " << i << " on the picture";
                ExpectClearOfButtons(in, b, i);
                for (std::size_t j = i + 1; j < out.positions.size(); ++j)
                    EXPECT_FALSE(Overlaps(b, Box(in, out.positions, j))) << "pieces " << i << " and " << j;
                left += out.positions[i].x < c.centreX;
            }
            const int right = static_cast<int>(out.positions.size()) - left;
            EXPECT_LE(std::abs(left - right), 1);
        }
    }
}

// At every screen shape from 4:3 to 21:9 every piece of every grid keeps its margin from the
// buttons, even where the pieces are too many to lie clear of each other: a child grabbing a
// piece's edge never presses one (the 12-piece kiwi at 4:3 touched the back button).
TEST(ScatterLayoutTest, PiecesKeepTheirMarginFromEveryButtonAtEveryScreenShape) {
    const float half = 7.5644445f;
    for (const float aspect : {4.0f / 3, 16.0f / 10, 16.0f / 9, 2400.0f / 1080, 21.0f / 9}) {
        for (const auto& [columns, rows] : {std::pair{2, 2}, std::pair{3, 2}, std::pair{3, 3}, std::pair{4, 3}, std::pair{3, 4}}) {
            for (std::uint32_t seed : {1u, 7u, 99u}) {
                SCOPED_TRACE(std::to_string(aspect) + " " + std::to_string(columns) + "x" + std::to_string(rows) + " seed " +
                             std::to_string(seed));
                ScatterInput in = Puzzle(columns, rows, 9.2f, 0, seed);
                in.view = {-half * aspect, -half, half * aspect, half};
                in.margin = 0.56f;
                CornerButtons(in);
                const ScatterResult out = ScatterPieces(in);
                ExpectInsideView(in, out.positions);
                for (std::size_t i = 0; i < out.positions.size(); ++i) ExpectClearOfButtons(in, Box(in, out.positions, i), i);
            }
        }
    }
}

TEST(ScatterLayoutTest, UsesThePicturesRimBeforeLettingPiecesOverlap) {
    // Beside a picture 9 units high the wider pieces of a 2 x 2 cut do not fit; over its rim
    // (a tenth of its size on each side) they do.
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const ScatterInput in = Puzzle(2, 2, 9, 0, seed);
        const ScatterResult out = ScatterPieces(in);
        EXPECT_TRUE(out.clear);
        const WorldRect inner{in.figure.minX + 0.9f, in.figure.minY + 0.9f, in.figure.maxX - 0.9f, in.figure.maxY - 0.9f};
        bool onRim = false;
        for (std::size_t i = 0; i < out.positions.size(); ++i) {
            const WorldRect b = Box(in, out.positions, i);
            EXPECT_FALSE(Overlaps(b, inner)) << i;
            onRim = onRim || Overlaps(b, in.figure);
            for (std::size_t j = i + 1; j < out.positions.size(); ++j)
                EXPECT_FALSE(Overlaps(b, Box(in, out.positions, j))) << i << " and " << j;
        }
        EXPECT_TRUE(onRim);
    }
}

TEST(ScatterLayoutTest, SameSeedSameLayoutOtherSeedOther) {
    const ScatterInput in = Puzzle(3, 3, 9, 0, 17);
    const std::vector<Vec2> first = ScatterPositions(in);
    const std::vector<Vec2> again = ScatterPositions(in);
    ScatterInput other = in;
    other.seed = 18;
    const std::vector<Vec2> second = ScatterPositions(other);
    bool differs = false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, again[i].x);
        EXPECT_EQ(first[i].y, again[i].y);
        differs = differs || std::hypot(first[i].x - second[i].x, first[i].y - second[i].y) > 0.5f;
    }
    EXPECT_TRUE(differs);
}

TEST(ScatterLayoutTest, CrowdedPiecesOverlapButStayInViewAndAwayFromHome) {
    // A picture filling the view's height leaves no clear room for its pieces.
    const ScatterInput in = Puzzle(4, 4, 14, 0, 5);
    const ScatterResult out = ScatterPieces(in);
    ASSERT_EQ(out.positions.size(), in.sizes.size());
    EXPECT_FALSE(out.clear);
    ExpectInsideView(in, out.positions);
    ExpectAwayFromHome(in, out.positions);
}

TEST(ScatterLayoutTest, KeepsAwayFromHomesLyingWhereFreeSpaceIs) {
    // A small picture and homes out in the free space, right where the pieces would be packed.
    ScatterInput in;
    in.figure = {-1, -1, 1, 1};
    in.seed = 3;
    const float x = in.view.maxX - in.margin - 1, y = in.view.maxY - in.margin - 1;
    for (Vec2 home : {Vec2{-x, -y}, Vec2{x, -y}, Vec2{-x, y - 2}, Vec2{x, y - 2}, Vec2{-x, 0}, Vec2{x, 0}}) {
        in.sizes.push_back({2, 2});
        in.homes.push_back(home);
    }
    const ScatterResult out = ScatterPieces(in);
    EXPECT_TRUE(out.clear);
    ExpectInsideView(in, out.positions);
    ExpectAwayFromHome(in, out.positions);
}

TEST(ScatterLayoutTest, PieceLargerThanTheViewIsCentred) {
    ScatterInput in;
    in.figure = {-1, -1, 1, 1};
    in.sizes = {{30, 2}};
    in.homes = {{0, 5}};
    const std::vector<Vec2> at = ScatterPositions(in);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_FLOAT_EQ(at[0].x, 0);
    EXPECT_GT(std::hypot(at[0].x - in.homes[0].x, at[0].y - in.homes[0].y), 1.5f * in.snapDistance);
    EXPECT_TRUE(ScatterPositions(ScatterInput{}).empty());
}

}  // namespace
}  // namespace yapboz
