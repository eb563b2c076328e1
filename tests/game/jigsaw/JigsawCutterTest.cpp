#include "game/jigsaw/JigsawCutter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/jigsaw/PieceImages.h"
#include "tests/game/jigsaw/Figures.h"
#include "tests/game/jigsaw/PieceRegions.h"

namespace yapboz {
namespace {

using jigsawtest::Figure;

// How many pieces show each pixel of the laid figure; fails at a piece pixel that is not the laid
// figure's own.
std::vector<int> Coverage(const engine::Image& laid, const std::vector<JigsawPiece>& pieces) {
    std::vector<int> covered(static_cast<std::size_t>(laid.width) * laid.height, 0);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const JigsawPiece& p = pieces[i];
        for (int y = 0; y < p.image.height; ++y)
            for (int x = 0; x < p.image.width; ++x) {
                const std::uint8_t* px = p.image.at(x, y);
                if (px[3] == 0) continue;
                const int fx = x + p.offsetX, fy = y + p.offsetY;
                const std::uint8_t* f = laid.at(fx, fy);
                if (!std::equal(px, px + 4, f)) {
                    ADD_FAILURE() << "piece " << i << " at " << fx << "," << fy << " is not the laid figure";
                    return covered;
                }
                ++covered[static_cast<std::size_t>(fy) * laid.width + fx];
            }
    }
    return covered;
}

struct CutCase {
    std::string name;
    engine::Image figure;
    int columns, rows;
    std::uint32_t seed;
};

std::vector<CutCase> CutCases() {
    return {
        {"disc2x2", jigsawtest::Disc(200, 85), 2, 2, 1},
        {"disc3x3", jigsawtest::Disc(300, 130), 3, 3, 7},
        {"animal3x2", jigsawtest::Animal(400), 3, 2, 9},
        {"animal4x3", jigsawtest::Animal(400), 4, 3, 77},
        {"animal3x4", jigsawtest::Animal(512), 3, 4, 3},
        {"disc5x5", jigsawtest::Disc(400, 180), 5, 5, 5},
    };
}

TEST(JigsawCutterTest, ExactlyTheGridsPiecesEachOneRegionOfEvenArea) {
    for (const CutCase& c : CutCases()) {
        SCOPED_TRACE(c.name);
        const std::vector<JigsawPiece> pieces = CutJigsaw(c.figure, c.columns, c.rows, c.seed);
        ASSERT_EQ(static_cast<int>(pieces.size()), c.columns * c.rows);
        int smallest = 1 << 30, largest = 0;
        for (const JigsawPiece& p : pieces) {
            EXPECT_EQ(jigsawtest::Regions(p.image), 1);
            smallest = std::min(smallest, p.opaquePixels);
            largest = std::max(largest, p.opaquePixels);
        }
        EXPECT_LE(largest, 2 * smallest);
    }
}

// Every visible pixel of the figure laid on its sticker is in exactly one piece's own area; with
// seams the pieces reach over inner edges by seamOverlap only, never past the outline.
TEST(JigsawCutterTest, AssembledPiecesAreTheLaidFigureWithOverlapOnlyAtInnerEdges) {
    for (const CutCase& c : CutCases()) {
        SCOPED_TRACE(c.name);
        const engine::Image laid = MakeStickered(c.figure);
        JigsawOptions flush;
        flush.seamOverlap = 0;
        const std::vector<int> once = Coverage(laid, CutJigsaw(c.figure, c.columns, c.rows, c.seed, flush));
        for (int y = 0; y < laid.height; ++y)
            for (int x = 0; x < laid.width; ++x)
                ASSERT_EQ(once[static_cast<std::size_t>(y) * laid.width + x], laid.at(x, y)[3] > 0 ? 1 : 0) << x << "," << y;

        const std::vector<int> seams = Coverage(laid, CutJigsaw(c.figure, c.columns, c.rows, c.seed));
        int doubled = 0, visible = 0;
        for (std::size_t i = 0; i < seams.size(); ++i) {
            ASSERT_EQ(seams[i] > 0, once[i] > 0) << "nothing reaches past the outline";
            doubled += seams[i] > 1;
            visible += once[i] > 0;
        }
        // Each inner edge is doubled over a band of 2 x seamOverlap pixels.
        EXPECT_GT(doubled, 0);
        EXPECT_LT(doubled, visible / 5);
    }
}

// Random blobs, some apart, some with holes and thin necks: every grid still gives exactly its
// pieces, each one region, covering the laid figure once.
TEST(JigsawCutterTest, RandomBlobsGiveExactlyTheirPiecesEachOneRegion) {
    for (std::uint32_t round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        engine::SplitMix64 random(round * 7919u + 1);
        struct Blob {
            float x, y, r;
        };
        std::vector<Blob> blobs;
        const int count = 2 + random.Below(6);
        for (int i = 0; i < count; ++i)
            blobs.push_back({40 + random.Unit() * 240, 40 + random.Unit() * 240, 12 + random.Unit() * 50});
        const engine::Image figure = Figure(320, 320, [&](int x, int y) {
            for (const Blob& b : blobs)
                if (std::hypot(x + 0.5f - b.x, y + 0.5f - b.y) < b.r) return 255;
            return 0;
        });
        const int columns = 1 + random.Below(4), rows = 1 + random.Below(4);
        JigsawOptions flush;
        flush.seamOverlap = 0;
        const std::vector<JigsawPiece> pieces = CutJigsaw(figure, columns, rows, round, flush);
        ASSERT_EQ(static_cast<int>(pieces.size()), columns * rows);
        for (const JigsawPiece& p : pieces) EXPECT_EQ(jigsawtest::Regions(p.image), 1);
        const engine::Image laid = MakeStickered(figure, flush);
        const std::vector<int> covered = Coverage(laid, pieces);
        for (int y = 0; y < laid.height; ++y)
            for (int x = 0; x < laid.width; ++x)
                ASSERT_EQ(covered[static_cast<std::size_t>(y) * laid.width + x], laid.at(x, y)[3] > 0 ? 1 : 0) << x << "," << y;
    }
}

TEST(JigsawCutterTest, SameSeedCutsAlikeAndOtherSeedsOtherwise) {
    const engine::Image figure = jigsawtest::Animal(400);
    auto pictures = [&](std::uint32_t seed) {
        std::vector<std::vector<std::uint8_t>> out;
        for (const JigsawPiece& p : CutJigsaw(figure, 3, 3, seed)) out.push_back(p.image.rgba);
        return out;
    };
    EXPECT_EQ(pictures(1234), pictures(1234));
    for (std::uint32_t other : {1235u, 99u, 0u}) EXPECT_NE(pictures(1234), pictures(other)) << other;
}

// The cut does not depend on the picture's resolution: the same figure drawn at twice the size
// is planned on the same cells, and gives the grid's pieces, even, at both sizes.
TEST(JigsawCutterTest, TheSameFigureAtTwiceTheSizeIsPlannedAlike) {
    const engine::Image small = jigsawtest::Animal(512), large = jigsawtest::Animal(1024);
    const Sticker a = PlanSticker(small), b = PlanSticker(large);
    EXPECT_EQ(a.grid.width, b.grid.width);
    EXPECT_EQ(a.grid.height, b.grid.height);
    EXPECT_EQ(2 * a.grid.scale, b.grid.scale);
    EXPECT_NEAR(a.cellCount, b.cellCount, 0.02 * a.cellCount);
    for (const engine::Image* figure : {&small, &large}) {
        const std::vector<JigsawPiece> pieces = CutJigsaw(*figure, 4, 3, 5);
        ASSERT_EQ(pieces.size(), 12u);
        const auto [lo, hi] = std::minmax_element(pieces.begin(), pieces.end(), [](const JigsawPiece& l, const JigsawPiece& r) {
            return l.opaquePixels < r.opaquePixels;
        });
        EXPECT_LE(hi->opaquePixels, 2 * lo->opaquePixels);
    }
}

TEST(JigsawCutterTest, CutInPlaceLaysTheFigureOnItsSticker) {
    engine::Image figure = jigsawtest::Animal(400);
    const engine::Image laid = MakeStickered(figure);
    const std::vector<JigsawPiece> pieces = CutFigureInPlace(figure, 2, 2, 3);
    EXPECT_EQ(pieces.size(), 4u);
    EXPECT_EQ(figure.rgba, laid.rgba);
}

TEST(JigsawCutterTest, EmptyFigureGivesNoPiecesAndOneCellIsTheWholeSticker) {
    EXPECT_TRUE(CutJigsaw(engine::Image::blank(64, 64), 3, 3, 1).empty());
    EXPECT_TRUE(CutJigsaw(engine::Image{}, 3, 3, 1).empty());
    engine::Image unread{64, 64};
    EXPECT_TRUE(CutFigureInPlace(unread, 3, 3, 1).empty());
    // Pictures of a pixel or a line (a damaged file may decode so) give what their few cells hold.
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 300}, std::pair{3, 200}, std::pair{700, 2}}) {
        const std::vector<JigsawPiece> few = CutJigsaw(Figure(w, h, [](int, int) { return 255; }), 4, 3, 1);
        EXPECT_LE(few.size(), 12u) << w << "x" << h;
        for (const JigsawPiece& p : few) EXPECT_FALSE(p.image.empty());
    }

    const engine::Image figure = jigsawtest::Disc(120, 40);
    const engine::Image laid = MakeStickered(figure);
    const std::vector<JigsawPiece> one = CutJigsaw(figure, 1, 1, 7);
    ASSERT_EQ(one.size(), 1u);
    const std::vector<int> covered = Coverage(laid, one);
    for (int y = 0; y < laid.height; ++y)
        for (int x = 0; x < laid.width; ++x) ASSERT_EQ(covered[static_cast<std::size_t>(y) * laid.width + x], laid.at(x, y)[3] > 0);
    EXPECT_FLOAT_EQ(one[0].centerX, one[0].offsetX + one[0].image.width / 2.0f);
}

// A photo with a rounded frame, as a parent's picture comes: cut like any figure.
TEST(JigsawCutterTest, APhotoInARoundedFrameIsCutLikeAFigure) {
    const engine::Image photo = Figure(400, 300, [](int x, int y) {
        const int r = 30, x0 = 20, y0 = 20, x1 = 380, y1 = 280;
        const int cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
        return x >= x0 && x < x1 && y >= y0 && y < y1 && std::hypot(x - cx, y - cy) <= r ? 255 : 0;
    });
    const std::vector<JigsawPiece> pieces = CutJigsaw(photo, 4, 3, 2);
    ASSERT_EQ(pieces.size(), 12u);
    for (const JigsawPiece& p : pieces) EXPECT_EQ(jigsawtest::Regions(p.image), 1);
}

// Labels at full size: a bit of a piece cut off from it by another joins the piece it touches
// most, so each piece is one region.
TEST(PieceImagesTest, ABitCutOffJoinsThePieceItTouches) {
    Sticker sticker = PlanSticker(jigsawtest::Disc(64, 28));
    ASSERT_EQ(sticker.grid.scale, 1);
    engine::Image laid = jigsawtest::Disc(64, 28);
    LayOnSticker(laid, sticker);
    Division d = DivideSticker(sticker, 2, 1);
    ASSERT_EQ(d.count(), 2);
    // An island of piece 1 in the middle of piece 0.
    const std::size_t island = d.grid.index(12, 32);
    ASSERT_EQ(d.piece[island], 0);
    d.piece[island] = 1;
    const std::vector<std::uint8_t> labels = LabelPixels(laid, d, {});
    for (int y = 30; y <= 34; ++y)
        for (int x = 10; x <= 14; ++x) EXPECT_EQ(labels[static_cast<std::size_t>(y) * 64 + x], 0) << x << "," << y;
    const std::vector<PieceImage> crops = CropPieces(laid, labels, 2, 0, 128);
    ASSERT_EQ(crops.size(), 2u);
    for (const PieceImage& c : crops) EXPECT_EQ(jigsawtest::Regions(c.image), 1);
}

}  // namespace
}  // namespace yapboz
