/*
 * Checks how a sticker's cells are shared out among the pieces of a grid. Each figure is planned
 * into a sticker, divided by columns and rows, and the resulting labels, areas and sites are held
 * against each other and against the sticker's own cells. A flood fill over the labels proves that
 * a piece is connected, which its area alone cannot show. The last test asks for grids out of
 * range, more pieces than a tiny figure can give, and an empty sticker.
 */
#include "game/jigsaw/Division.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/jigsaw/Figures.h"

namespace yapboz {
namespace {

using jigsawtest::Figure;

// 4-connected regions of one piece's cells.
int PieceRegions(const Division& d, int piece) {
    const CutPlanGrid& g = d.grid;
    std::vector<char> seen(d.piece.size(), 0);
    int regions = 0;
    // Each cell of the piece that no earlier fill has reached opens a new region, so a piece in
    // two parts gives 2 and an absent one 0.
    for (std::size_t start = 0; start < d.piece.size(); ++start) {
        if (d.piece[start] != piece || seen[start]) continue;
        ++regions;
        std::vector<std::size_t> stack{start};
        seen[start] = 1;
        while (!stack.empty()) {
            const std::size_t i = stack.back();
            stack.pop_back();
            const int x = static_cast<int>(i) % g.width, y = static_cast<int>(i) / g.width;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : next) {
                // This has to come before the index is taken: x = -1 would otherwise land on the
                // last cell of the row above and join cells that do not touch.
                if (n[0] < 0 || n[1] < 0 || n[0] >= g.width || n[1] >= g.height) continue;
                const std::size_t j = g.index(n[0], n[1]);
                // A cell is marked when it is pushed, not when it is popped, so two neighbours
                // cannot both put it on the stack.
                if (d.piece[j] == piece && !seen[j]) seen[j] = 1, stack.push_back(j);
            }
        }
    }
    return regions;
}

struct Shape {
    std::string name;
    engine::Image figure;
};

std::vector<Shape> Shapes() {
    return {
        {"disc", jigsawtest::Disc(256, 110)},
        {"animal", jigsawtest::Animal(400)},
        // A U whose arms a straight edge would cut in two.
        {"horseshoe", Figure(300, 300, [](int x, int y) {
             // The half ring below y = 120 has radii 60 and 120 about x = 150, so at its top it
             // spans x 30 to 90 and 210 to 270, just where the arms come down to meet it.
             const float d = std::hypot(x + 0.5f - 150, y + 0.5f - 120);
             const bool arc = d > 60 && d < 120 && y >= 120;
             const bool arms = (x > 30 && x < 90 && y < 120 && y > 20) || (x > 210 && x < 270 && y < 120 && y > 20);
             return arc || arms ? 255 : 0;
         })},
        // Tall and thin, as a giraffe's neck or a carrot.
        {"tall", Figure(160, 480, [](int x, int y) { return x > 40 && x < 120 && y > 20 && y < 460 ? 255 : 0; })},
    };
}

TEST(DivisionTest, EveryGridGivesExactlyItsPiecesOfEvenAreaEachInOneRegion) {
    for (const Shape& shape : Shapes()) {
        const Sticker sticker = PlanSticker(shape.figure);
        ASSERT_FALSE(sticker.empty()) << shape.name;
        for (const auto& [columns, rows] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 2}, std::pair{2, 3}, std::pair{3, 3},
                                            std::pair{4, 3}, std::pair{3, 4}, std::pair{5, 5}}) {
            SCOPED_TRACE(shape.name + " " + std::to_string(columns) + "x" + std::to_string(rows));
            const Division d = DivideSticker(sticker, columns, rows);
            ASSERT_EQ(d.count(), columns * rows);
            const auto [smallest, largest] = std::minmax_element(d.area.begin(), d.area.end());
            EXPECT_GT(*smallest, 0);
            // With a smallest piece of 100 cells the largest may have 135.
            EXPECT_LE(*largest, 1.35 * *smallest);
            int covered = 0;
            for (int p = 0; p < d.count(); ++p) {
                EXPECT_EQ(PieceRegions(d, p), 1) << "piece " << p;
                covered += d.area[static_cast<std::size_t>(p)];
            }
            EXPECT_EQ(covered, sticker.cellCount) << "every cell of the sticker is in a piece";
            for (std::size_t i = 0; i < d.piece.size(); ++i)
                ASSERT_EQ(d.piece[i] >= 0, sticker.inside[i] > 0);
        }
    }
}

// Pieces come in reading order of their bands: the first row of the grid holds the top pieces.
TEST(DivisionTest, PiecesFollowTheBandsTopToBottomAndLeftToRight) {
    const Division d = DivideSticker(PlanSticker(jigsawtest::Disc(256, 110)), 3, 2);
    ASSERT_EQ(d.count(), 6);
    for (int p = 0; p < 3; ++p) EXPECT_LT(d.sites[static_cast<std::size_t>(p)].y, d.sites[static_cast<std::size_t>(p) + 3].y);
    // Pieces 2 and 5 end their rows, so they have no right-hand neighbour to compare with.
    for (int p : {0, 1, 3, 4}) EXPECT_LT(d.sites[static_cast<std::size_t>(p)].x, d.sites[static_cast<std::size_t>(p) + 1].x);
}

TEST(DivisionTest, GridsAreClampedAndATinyStickerGivesNoMorePiecesThanCells) {
    const Sticker sticker = PlanSticker(jigsawtest::Disc(256, 110));
    EXPECT_EQ(DivideSticker(sticker, 0, -3).count(), 1);
    // 40 columns are cut down to 15, and the single row stays.
    EXPECT_EQ(DivideSticker(sticker, 40, 1).count(), 15);
    // The figure is a solid square of 4 x 4 pixels, while the grid below asks for 225 pieces.
    const Sticker tiny = PlanSticker(Figure(16, 16, [](int x, int y) { return x >= 6 && x < 10 && y >= 6 && y < 10 ? 255 : 0; }));
    ASSERT_FALSE(tiny.empty());
    const Division d = DivideSticker(tiny, 15, 15);
    EXPECT_LE(d.count(), tiny.cellCount);
    EXPECT_GE(d.count(), 1);
    EXPECT_EQ(DivideSticker(Sticker{}, 3, 3).count(), 0);
}

}  // namespace
}  // namespace yapboz
