/*
 * Checks where knobs are placed on the inner edges of a divided sticker. A figure is planned and
 * divided once, and PlaceKnobs then works from that plan and a seed. The tests follow each outline
 * cell by cell, count the knobs between neighbours, and compare whole sets of outlines between
 * seeds.
 */
#include "game/jigsaw/EdgesAndKnobs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "tests/game/jigsaw/Figures.h"

namespace yapboz {
namespace {

// Both members are needed together: a cell index taken from the division's grid is also used to
// read the sticker's inside values.
struct Plan {
    Sticker sticker;
    Division division;
};

Plan Planned(const engine::Image& figure, int columns, int rows) {
    Plan p;
    p.sticker = PlanSticker(figure);
    p.division = DivideSticker(p.sticker, columns, rows);
    return p;
}

// The knob's outline, head and neck, lies inside the sticker and on its own two pieces only.
TEST(EdgesAndKnobsTest, KnobsStayInsideTheStickerAndTheirTwoPieces) {
    for (const engine::Image& figure : {jigsawtest::Disc(256, 110), jigsawtest::Animal(400)}) {
        for (const auto& [columns, rows] : {std::pair{2, 2}, std::pair{3, 3}, std::pair{4, 3}}) {
            const Plan p = Planned(figure, columns, rows);
            const CutPlanGrid& g = p.division.grid;
            const std::vector<Knob> knobs = PlaceKnobs(p.sticker, p.division, 5);
            EXPECT_FALSE(knobs.empty());
            for (const Knob& k : knobs) {
                EXPECT_NE(k.owner, k.into);
                for (const PlanPoint& q : k.outline) {
                    // Floor, not a plain cast, finds the cell: a point at -0.3 gives -1 and fails
                    // the range check, where a cast would give 0 and pass.
                    const int x = static_cast<int>(std::floor(q.x)), y = static_cast<int>(std::floor(q.y));
                    ASSERT_TRUE(x >= 0 && y >= 0 && x < g.width && y < g.height);
                    const std::size_t i = g.index(x, y);
                    ASSERT_GT(p.sticker.inside[i], 0.5f) << "a knob reaches the outline";
                    const int piece = p.division.piece[i];
                    ASSERT_TRUE(piece == k.owner || piece == k.into) << "a knob reaches a third piece";
                }
            }
        }
    }
}

// On a disc cut 3x3 every inner edge is long enough; each pair of neighbours gets one knob, and
// the knobs go either way.
TEST(EdgesAndKnobsTest, LongInnerEdgesCarryOneKnobEach) {
    const Plan p = Planned(jigsawtest::Disc(512, 240), 3, 3);
    const std::vector<Knob> knobs = PlaceKnobs(p.sticker, p.division, 11);
    std::set<std::pair<int, int>> pairs;
    int owned = 0;
    for (const Knob& k : knobs) {
        // Ordering the two numbers makes a knob from 2 into 5 and one from 5 into 2 the same pair,
        // so a second knob on that edge fails to insert.
        EXPECT_TRUE(pairs.insert({std::min(k.owner, k.into), std::max(k.owner, k.into)}).second) << "two knobs on one edge";
        // Counts the knobs that grow from the lower-numbered piece; a count strictly between none
        // and all of them means both directions occur.
        owned += k.owner < k.into;
    }
    EXPECT_GE(knobs.size(), 10u);  // a 3x3 grid of a disc has 12 inner edges
    EXPECT_GT(owned, 0);
    EXPECT_LT(owned, static_cast<int>(knobs.size()));
}

TEST(EdgesAndKnobsTest, SameSeedPlacesTheSameKnobsAndOtherSeedsOthers) {
    const Plan p = Planned(jigsawtest::Disc(256, 110), 3, 3);
    // Each outline point is folded into one number, (12.5, 3) into 3012.5, so a change in x or y
    // shows in the comparison.
    auto outlines = [&](std::uint32_t seed) {
        std::vector<std::pair<int, float>> out;
        for (const Knob& k : PlaceKnobs(p.sticker, p.division, seed))
            for (const PlanPoint& q : k.outline) out.push_back({k.owner, q.x + 1000 * q.y});
        return out;
    };
    EXPECT_EQ(outlines(3), outlines(3));
    EXPECT_NE(outlines(3), outlines(4));
}

TEST(EdgesAndKnobsTest, OnePieceHasNoKnobs) {
    const Plan p = Planned(jigsawtest::Disc(256, 110), 1, 1);
    EXPECT_TRUE(PlaceKnobs(p.sticker, p.division, 1).empty());
}

}  // namespace
}  // namespace yapboz
