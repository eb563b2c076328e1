#include "game/jigsaw/JigsawCutter.h"
#include "engine/core/Random.h"
#include "tests/game/jigsaw/PieceRegions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace yapboz {
namespace {

// Colour varies with position so that a piece copied from the wrong place shows.
void Paint(engine::Image& image, int x, int y, int alpha) {
    std::uint8_t* p = image.at(x, y);
    p[0] = static_cast<std::uint8_t>(x * 7 % 256);
    p[1] = static_cast<std::uint8_t>(y * 5 % 256);
    p[2] = static_cast<std::uint8_t>((x + y) * 3 % 256);
    p[3] = static_cast<std::uint8_t>(alpha);
}

engine::Image Figure(int w, int h, const std::function<int(int, int)>& alphaAt) {
    engine::Image image = engine::Image::blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Paint(image, x, y, alphaAt(x, y));
    return image;
}

// A disc with an anti-aliased rim, so faint pixels are present.
engine::Image Disc(int size, float radius) {
    const float c = size / 2.0f;
    return Figure(size, size, [&](int x, int y) {
        const float coverage = std::clamp(radius - std::hypot(x + 0.5f - c, y + 0.5f - c) + 0.5f, 0.0f, 1.0f);
        return static_cast<int>(std::lround(coverage * 255));
    });
}

engine::Image Solid(int w, int h) {
    return Figure(w, h, [](int, int) { return 255; });
}

// A disc in a wide soft glow that reaches past the opaque bounding box.
engine::Image GlowingDisc() {
    return Figure(220, 220, [](int x, int y) {
        const float d = std::hypot(x + 0.5f - 110, y + 0.5f - 110);
        if (d <= 80) return 255;
        return static_cast<int>(std::clamp(60.0f - (d - 80) * 3, 0.0f, 60.0f));
    });
}

// A disc with a lone fleck in a corner that touches nothing else.
engine::Image DiscWithFleck() {
    engine::Image image = Disc(200, 70);
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x) Paint(image, x, y, 255);
    return image;
}

// A disc full of round holes too wide for the backing to close, so that its rows break into many
// runs and its pieces meet around the holes and across thin bridges.
engine::Image HoleyDisc() {
    return Figure(240, 240, [](int x, int y) {
        const float cx = x + 0.5f - 120, cy = y + 0.5f - 120;
        if (std::hypot(cx, cy) > 110) return 0;
        const float hx = std::fmod(cx + 1000.0f, 36.0f) - 18, hy = std::fmod(cy + 1000.0f, 36.0f) - 18;
        return std::hypot(hx, hy) < 14 ? 0 : 255;
    });
}

int OpaqueCount(const engine::Image& image) {
    int count = 0;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) count += image.rgba[i] >= 128;
    return count;
}

// How many pieces show each figure pixel; fails at the first piece pixel that is not the figure's.
std::vector<int> Coverage(const engine::Image& figure, const std::vector<JigsawPiece>& pieces) {
    std::vector<int> covered(static_cast<std::size_t>(figure.width) * figure.height, 0);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const JigsawPiece& p = pieces[i];
        for (int y = 0; y < p.image.height; ++y) {
            for (int x = 0; x < p.image.width; ++x) {
                const std::uint8_t* px = p.image.at(x, y);
                if (px[3] == 0) continue;
                const int fx = x + p.offsetX, fy = y + p.offsetY;
                EXPECT_TRUE(fx >= 0 && fy >= 0 && fx < figure.width && fy < figure.height);
                const std::uint8_t* f = figure.at(fx, fy);
                EXPECT_TRUE(std::equal(px, px + 4, f)) << "piece " << i << " at " << fx << "," << fy;
                if (std::equal(px, px + 4, f)) ++covered[static_cast<std::size_t>(fy) * figure.width + fx];
                else return covered;
            }
        }
    }
    return covered;
}

// Which piece owns each pixel when the pieces do not reach over their cuts; -1 for none.
std::vector<int> Owners(const engine::Image& figure, const std::vector<JigsawPiece>& pieces) {
    std::vector<int> owner(static_cast<std::size_t>(figure.width) * figure.height, -1);
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (int y = 0; y < pieces[i].image.height; ++y)
            for (int x = 0; x < pieces[i].image.width; ++x)
                if (pieces[i].image.at(x, y)[3] > 0)
                    owner[static_cast<std::size_t>(y + pieces[i].offsetY) * figure.width + x + pieces[i].offsetX] =
                        static_cast<int>(i);
    return owner;
}

struct CutCase {
    std::string name;
    engine::Image figure;
    int columns;
    int rows;
    std::uint32_t seed;
};

std::vector<CutCase> CutCases() {
    return {
        {"disc3x3", Disc(200, 90), 3, 3, 1},
        {"disc4x3", Disc(200, 90), 4, 3, 77},
        {"disc5x5", Disc(200, 90), 5, 5, 5},
        {"solid3x2", Solid(240, 160), 3, 2, 9},
        {"discWithFleck", DiscWithFleck(), 3, 3, 3},
        {"glowingDisc", GlowingDisc(), 3, 3, 21},
        {"holeyDisc", HoleyDisc(), 4, 4, 8},
    };
}

TEST(JigsawCutterTest, AssembledPiecesReproduceTheFigureExactly) {
    for (const CutCase& c : CutCases()) {
        SCOPED_TRACE(c.name);
        const std::vector<JigsawPiece> pieces = CutJigsaw(c.figure, c.columns, c.rows, c.seed);
        ASSERT_FALSE(pieces.empty());
        // Pieces are cut from the figure over its backing.
        const engine::Image backed = MakeBackedFigure(c.figure);
        const std::vector<int> covered = Coverage(backed, pieces);
        int uncovered = 0, opaque = 0;
        for (int y = 0; y < c.figure.height; ++y)
            for (int x = 0; x < c.figure.width; ++x)
                uncovered += backed.at(x, y)[3] > 0 && covered[static_cast<std::size_t>(y) * c.figure.width + x] == 0;
        EXPECT_EQ(uncovered, 0);
        for (const JigsawPiece& p : pieces) {
            opaque += p.opaquePixels;
            EXPECT_FLOAT_EQ(p.centerX, p.offsetX + p.image.width / 2.0f);
            EXPECT_FLOAT_EQ(p.centerY, p.offsetY + p.image.height / 2.0f);
        }
        EXPECT_EQ(opaque, OpaqueCount(backed));
    }
}

TEST(JigsawCutterTest, RandomBlobsAreCutIntoPiecesThatCoverEveryPixelOnce) {
    // Clusters of blobs of every opacity, specks of dust and faint haze, on small pictures of odd
    // sizes and grids: whatever the shapes, every visible pixel of the backed figure lies in
    // exactly one piece (no seam band), copied unchanged, and the silhouette has the figure's size.
    engine::SplitMix64 random(2024);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const int w = 8 + random.Below(90), h = 8 + random.Below(90);
        struct Blob {
            float x, y, r;
            int alpha;
        };
        std::vector<Blob> blobs;
        for (int b = 0, n = 1 + random.Below(7); b < n; ++b)
            blobs.push_back({random.Unit() * w, random.Unit() * h, 1 + random.Unit() * w / 3, 1 + random.Below(255)});
        const bool haze = random.Coin();
        const engine::Image figure = Figure(w, h, [&](int x, int y) {
            int alpha = haze && (x * 7 + y * 3) % 11 == 0 ? 20 : 0;
            for (const Blob& b : blobs)
                if (std::hypot(x + 0.5f - b.x, y + 0.5f - b.y) < b.r) alpha = std::max(alpha, b.alpha);
            return alpha;
        });
        JigsawOptions options;
        options.seamOverlap = 0;
        options.minPieceSide = random.Below(12);
        const int columns = 1 + random.Below(6), rows = 1 + random.Below(6);
        const std::vector<JigsawPiece> pieces = CutJigsaw(figure, columns, rows, static_cast<std::uint32_t>(round), options);
        const engine::Image backed = MakeBackedFigure(figure, options);
        const std::vector<int> covered = Coverage(backed, pieces);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(covered[static_cast<std::size_t>(y) * w + x], backed.at(x, y)[3] > 0 ? 1 : 0) << x << "," << y;
        int opaque = 0;
        for (const JigsawPiece& p : pieces) opaque += p.opaquePixels;
        EXPECT_EQ(opaque, OpaqueCount(backed));
        const engine::Image silhouette = MakeSilhouette(figure, pieces);
        EXPECT_EQ(silhouette.width, w);
        EXPECT_EQ(silhouette.height, h);
    }
}

TEST(JigsawCutterTest, PiecesOverlapOnlyByTheSeamBand) {
    for (const CutCase& c : CutCases()) {
        SCOPED_TRACE(c.name);
        JigsawOptions flush;
        flush.seamOverlap = 0;
        const std::vector<JigsawPiece> exact = CutJigsaw(c.figure, c.columns, c.rows, c.seed, flush);
        const std::vector<int> once = Coverage(MakeBackedFigure(c.figure), exact);
        for (std::size_t i = 0; i < once.size(); ++i) ASSERT_LE(once[i], 1) << "pixel " << i;
        const std::vector<int> owner = Owners(c.figure, exact);

        JigsawOptions seams;
        seams.seamOverlap = 2;
        const std::vector<JigsawPiece> overlapping = CutJigsaw(c.figure, c.columns, c.rows, c.seed, seams);
        ASSERT_EQ(overlapping.size(), exact.size());
        int shared = 0;
        for (std::size_t i = 0; i < overlapping.size(); ++i) {
            const JigsawPiece& p = overlapping[i];
            for (int y = 0; y < p.image.height; ++y) {
                for (int x = 0; x < p.image.width; ++x) {
                    if (p.image.at(x, y)[3] == 0) continue;
                    const int fx = x + p.offsetX, fy = y + p.offsetY;
                    const int own = owner[static_cast<std::size_t>(fy) * c.figure.width + fx];
                    if (own == static_cast<int>(i)) continue;
                    ++shared;
                    // The piece's own area goes on, unseen, where the figure is clear.
                    bool nearOwnArea = false;
                    for (int dy = -2; dy <= 2 && !nearOwnArea; ++dy)
                        for (int dx = -2; dx <= 2 && !nearOwnArea; ++dx) {
                            const int nx = fx + dx, ny = fy + dy;
                            if (nx < 0 || ny < 0 || nx >= c.figure.width || ny >= c.figure.height) continue;
                            const int near = owner[static_cast<std::size_t>(ny) * c.figure.width + nx];
                            nearOwnArea = near == static_cast<int>(i) || near < 0;
                        }
                    ASSERT_TRUE(nearOwnArea) << "piece " << i << " reaches " << fx << "," << fy;
                }
            }
        }
        EXPECT_GT(shared, 0);
    }
}

TEST(JigsawCutterTest, NoPieceShowsAnEdgeOfItsNeighbourAcrossAClearGap) {
    // Two blocks apart by a one-pixel clear line, cut straight along it: each piece's reach over
    // the cut must not pick up the other block's edge as a hairline.
    const engine::Image figure = Figure(200, 100, [](int x, int) { return x == 99 ? 0 : 255; });
    JigsawOptions options;
    options.tabSize = 0;
    options.backingRadius = 0;  // keep the gap open
    const std::vector<JigsawPiece> pieces = CutJigsaw(figure, 2, 1, 3, options);
    ASSERT_EQ(pieces.size(), 2u);
    for (const JigsawPiece& p : pieces) {
        const bool left = p.offsetX == 0;
        for (int y = 0; y < p.image.height; ++y)
            for (int x = 0; x < p.image.width; ++x) {
                if (p.image.at(x, y)[3] == 0) continue;
                const int fx = x + p.offsetX;
                ASSERT_TRUE(left ? fx < 99 : fx > 99) << "piece at " << p.offsetX << " shows " << fx << "," << y;
            }
    }
}

TEST(JigsawCutterTest, EveryInnerEdgeCarriesAKnob) {
    // On a solid square the cells are known exactly: 3 x 3 cells of 100 px.
    const engine::Image figure = Solid(300, 300);
    JigsawOptions flush;
    flush.seamOverlap = 0;
    int directions[3] = {0, 0, 0};
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const std::vector<JigsawPiece> pieces = CutJigsaw(figure, 3, 3, seed, flush);
        ASSERT_EQ(pieces.size(), 9u);
        const std::vector<int> owner = Owners(figure, pieces);
        auto ownerAt = [&](int x, int y) { return owner[static_cast<std::size_t>(y) * 300 + x]; };
        // A knob reaches well past the straight cut into one of the two cells, near the edge's
        // middle: +1 when it grows out of `here`, -1 out of `there`, 0 when the edge is flat.
        auto knobAcross = [&](int edge, bool vertical, int middle, int here, int there) {
            for (int along = middle - 20; along <= middle + 20; ++along) {
                for (int depth = 12; depth <= 18; ++depth) {
                    const int a = vertical ? ownerAt(edge + depth, along) : ownerAt(along, edge + depth);
                    const int b = vertical ? ownerAt(edge - 1 - depth, along) : ownerAt(along, edge - 1 - depth);
                    if (a == here) return 1;
                    if (b == there) return -1;
                }
            }
            return 0;
        };
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 2; ++c) {
                const int knob = knobAcross(100 * (c + 1), true, 100 * r + 50, r * 3 + c, r * 3 + c + 1);
                EXPECT_NE(knob, 0) << c << "," << r;
                ++directions[knob + 1];
            }
        }
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 3; ++c) {
                const int knob = knobAcross(100 * (r + 1), false, 100 * c + 50, r * 3 + c, r * 3 + c + 3);
                EXPECT_NE(knob, 0) << c << "," << r;
                ++directions[knob + 1];
            }
        }
        // Outer edges stay straight: the picture's border rows and columns keep their grid cells.
        for (int i = 0; i < 300; ++i) {
            EXPECT_EQ(ownerAt(i, 0), i / 100);
            EXPECT_EQ(ownerAt(0, i), (i / 100) * 3);
            EXPECT_EQ(ownerAt(i, 299), 6 + i / 100);
            EXPECT_EQ(ownerAt(299, i), (i / 100) * 3 + 2);
        }
    }
    // Knobs and blanks both occur.
    EXPECT_GT(directions[0], 5);
    EXPECT_GT(directions[2], 5);
}

bool SamePieces(const std::vector<JigsawPiece>& a, const std::vector<JigsawPiece>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].offsetX != b[i].offsetX || a[i].offsetY != b[i].offsetY || a[i].image.width != b[i].image.width ||
            a[i].image.height != b[i].image.height || a[i].image.rgba != b[i].image.rgba ||
            a[i].shadow.rgba != b[i].shadow.rgba)
            return false;
    return true;
}

TEST(JigsawCutterTest, SameSeedCutsAlikeAndOtherSeedsCutOtherwise) {
    const engine::Image figure = Disc(200, 90);
    const std::vector<JigsawPiece> first = CutJigsaw(figure, 3, 3, 1234);
    EXPECT_TRUE(SamePieces(first, CutJigsaw(figure, 3, 3, 1234)));
    for (std::uint32_t other : {1235u, 99u, 0u}) EXPECT_FALSE(SamePieces(first, CutJigsaw(figure, 3, 3, other))) << other;
}

TEST(JigsawCutterTest, NoPieceIsASliver) {
    // On a disc cut 5 x 5 the corner cells hold only a rim of the disc.
    struct Case {
        std::string name;
        engine::Image figure;
        int columns, rows, nonEmptyCells;
    };
    const std::vector<Case> cases = {
        {"disc5x5", Disc(200, 100), 5, 5, 25},
        {"discWithFleck", DiscWithFleck(), 3, 3, 9},
    };
    for (const Case& c : cases) {
        for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE(c.name + " seed " + std::to_string(seed));
            const std::vector<JigsawPiece> pieces = CutJigsaw(c.figure, c.columns, c.rows, seed);
            EXPECT_LT(pieces.size(), static_cast<std::size_t>(c.columns * c.rows));
            const double least = OpaqueCount(c.figure) / static_cast<double>(c.nonEmptyCells) / 3.0;
            std::vector<int> cells;
            for (const JigsawPiece& p : pieces) {
                EXPECT_GE(p.opaquePixels, least);
                cells.insert(cells.end(), p.cells.begin(), p.cells.end());
            }
            std::sort(cells.begin(), cells.end());
            EXPECT_EQ(cells.size(), static_cast<std::size_t>(c.nonEmptyCells));
            EXPECT_EQ(std::unique(cells.begin(), cells.end()), cells.end());
        }
    }
}

TEST(JigsawCutterTest, SliverJoinsTheNeighbourItSharesTheCutWith) {
    // 3 x 3 cells of 100 px. The top-right cell holds only a strip along its left side, touching
    // the top-middle cell; the cell below it is clear at the top, so the strip touches nothing else.
    const engine::Image figure = Figure(300, 300, [](int x, int y) {
        if (y < 100 && x >= 215) return 0;
        if (y >= 100 && y < 130 && x >= 200) return 0;
        return 255;
    });
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        const std::vector<JigsawPiece> pieces = CutJigsaw(figure, 3, 3, seed);
        ASSERT_EQ(pieces.size(), 8u);
        const auto joined = std::find_if(pieces.begin(), pieces.end(),
                                         [](const JigsawPiece& p) { return p.cells.size() > 1; });
        ASSERT_NE(joined, pieces.end());
        EXPECT_EQ(joined->cells, (std::vector<int>{1, 2}));
    }
}

TEST(JigsawCutterTest, UnreadablePieceJoinsTheNeighbourItSharesTheLongestCutWith) {
    // 2 x 2 cells of 100 px, cut straight. The top-right cell holds only a band along its bottom,
    // 35 px tall: too small to read, not a sliver. It meets the cell below along 100 px and the
    // cell to its left along 35 px, so it joins the one below.
    const engine::Image figure = Figure(200, 200, [](int x, int y) { return x >= 100 && y < 65 ? 0 : 255; });
    JigsawOptions straight;
    straight.tabSize = 0;
    straight.backingRadius = 0;
    const std::vector<JigsawPiece> pieces = CutJigsaw(figure, 2, 2, 1, straight);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].cells, (std::vector<int>{0}));
    EXPECT_EQ(pieces[1].cells, (std::vector<int>{1, 3}));
    EXPECT_EQ(pieces[2].cells, (std::vector<int>{2}));
}

TEST(JigsawCutterTest, CutOffBitJoinsThePieceItHangsOn) {
    // 3 x 3 cells of 100 px; a clear slit splits the top-middle cell, leaving a 10 px strip of it
    // hanging on the top-right cell.
    const engine::Image figure = Figure(300, 300, [](int x, int y) { return y < 100 && x >= 180 && x < 190 ? 0 : 255; });
    JigsawOptions flush;
    flush.seamOverlap = 0;
    flush.backingRadius = 0;  // the backing would close the slit
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        const std::vector<JigsawPiece> pieces = CutJigsaw(figure, 3, 3, seed, flush);
        ASSERT_EQ(pieces.size(), 9u);
        const std::vector<int> owner = Owners(figure, pieces);
        EXPECT_EQ(owner[5 * 300 + 195], 2);
        EXPECT_EQ(owner[95 * 300 + 195], 2);
        for (std::size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(jigsawtest::Regions(pieces[i].image), 1) << "piece " << i;
    }
}

// Bars on a picture whose width is no multiple of 64, the last pair against its top and right
// borders; the backing radius comes to round(0.035 * 203) = 7 pixels, so it closes gaps up to 14 wide.
TEST(JigsawCutterTest, BackingFillsOnlyNarrowGapsAndDustGoes) {
    auto bar = [](int x, int x0, int x1) { return x >= x0 && x < x1; };
    const engine::Image figure = Figure(203, 160, [&](int x, int y) {
        if (y >= 20 && y < 120 && (bar(x, 20, 40) || bar(x, 50, 70) || bar(x, 100, 120) || bar(x, 140, 160))) return 255;
        if (y < 120 && (bar(x, 170, 183) || bar(x, 193, 203))) return 255;
        if (y >= 140 && y < 145 && bar(x, 60, 65)) return 100;   // faint haze: dust
        if (y >= 140 && y < 145 && bar(x, 100, 105)) return 255;  // 25 solid pixels: kept
        return 0;
    });
    const engine::Image backed = MakeBackedFigure(figure);
    ASSERT_EQ(backed.width, figure.width);
    ASSERT_EQ(backed.height, figure.height);
    const JigsawOptions defaults;
    struct Case {
        const char* what;
        int x, y;
        bool backed;
    };
    const Case cases[] = {
        {"10 px gap, middle", 45, 70, true},
        {"10 px gap against the right border, middle", 188, 70, true},
        {"10 px gap against the right border, near the top", 188, 3, true},
        {"20 px gap, middle", 130, 70, false},
        {"left of the first bar", 10, 70, false},
        {"above the bars", 45, 5, false},
        {"faint haze", 62, 142, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint8_t* px = backed.at(c.x, c.y);
        if (!c.backed) {
            EXPECT_EQ(px[3], 0);
            continue;
        }
        // Deep inside the closed shape the backing shows at its full opacity, in its own colour.
        EXPECT_NEAR(px[3], defaults.backingOpacity * 255, 2);
        EXPECT_NEAR(px[0], defaults.backingRed, 1);
        EXPECT_NEAR(px[1], defaults.backingGreen, 1);
        EXPECT_NEAR(px[2], defaults.backingBlue, 1);
    }
    // Opaque pixels come through unchanged, the small solid blob included.
    for (const auto& [x, y] : {std::pair{30, 70}, std::pair{200, 20}, std::pair{102, 142}})
        EXPECT_EQ(std::vector<std::uint8_t>(backed.at(x, y), backed.at(x, y) + 4), std::vector<std::uint8_t>(figure.at(x, y), figure.at(x, y) + 4));
}

TEST(JigsawCutterTest, EmptyFigureGivesNoPieces) {
    EXPECT_TRUE(CutJigsaw(engine::Image::blank(64, 64), 3, 3, 1).empty());
    EXPECT_TRUE(CutJigsaw(engine::Image{}, 3, 3, 1).empty());
    EXPECT_TRUE(MakeSilhouette(engine::Image{}, {}).empty());
}

TEST(JigsawCutterTest, SingleCellIsTheWholeFigure) {
    const engine::Image figure = MakeBackedFigure(Disc(120, 40));
    const std::vector<JigsawPiece> pieces = CutJigsaw(Disc(120, 40), 1, 1, 7);
    ASSERT_EQ(pieces.size(), 1u);
    const JigsawPiece& p = pieces[0];
    int minX = figure.width, minY = figure.height, maxX = -1, maxY = -1;
    for (int y = 0; y < figure.height; ++y)
        for (int x = 0; x < figure.width; ++x)
            if (figure.at(x, y)[3] > 0) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
    EXPECT_EQ(p.offsetX, minX);
    EXPECT_EQ(p.offsetY, minY);
    ASSERT_EQ(p.image.width, maxX - minX + 1);
    ASSERT_EQ(p.image.height, maxY - minY + 1);
    for (int y = 0; y < p.image.height; ++y)
        for (int x = 0; x < p.image.width; ++x)
            ASSERT_TRUE(std::equal(p.image.at(x, y), p.image.at(x, y) + 4, figure.at(x + minX, y + minY))) << x << "," << y;
}

TEST(JigsawCutterTest, ShadowIsTheBlurredPieceInTranslucentBlack) {
    const engine::Image figure = Disc(400, 180);
    JigsawOptions options;  // blur 1.5 % of 400 px: three passes of radius 2, padded by 6
    for (const JigsawPiece& p : CutJigsaw(figure, 3, 3, 11, options)) {
        ASSERT_EQ(p.shadowOffsetX, -6);
        ASSERT_EQ(p.shadowOffsetY, -6);
        ASSERT_EQ(p.shadow.width, p.image.width + 12);
        ASSERT_EQ(p.shadow.height, p.image.height + 12);
        double pieceAlpha = 0, shadowAlpha = 0;
        int peak = 0, spilled = 0;
        for (std::size_t i = 3; i < p.image.rgba.size(); i += 4) pieceAlpha += p.image.rgba[i];
        for (int y = 0; y < p.shadow.height; ++y) {
            for (int x = 0; x < p.shadow.width; ++x) {
                const std::uint8_t* s = p.shadow.at(x, y);
                ASSERT_EQ(s[0] + s[1] + s[2], 0);
                shadowAlpha += s[3];
                peak = std::max<int>(peak, s[3]);
                const int px = x - 6, py = y - 6;
                const bool underPiece =
                    px >= 0 && py >= 0 && px < p.image.width && py < p.image.height && p.image.at(px, py)[3] > 0;
                spilled += !underPiece && s[3] > 0;
            }
        }
        EXPECT_NEAR(shadowAlpha, 0.45 * pieceAlpha, 0.01 * pieceAlpha);
        EXPECT_LE(peak, 116);
        EXPECT_GE(peak, 100);
        EXPECT_GT(spilled, 0);
    }
}

// A shadow made at half the resolution covers the same place, drawn twice as large: each of its
// pixels is a 2x2 block of figure pixels, and it holds the same share of the piece's alpha.
TEST(JigsawCutterTest, HalfResolutionShadowCoversThePieceAtAQuarterOfThePixels) {
    const engine::Image figure = Disc(400, 180);
    JigsawOptions options;
    options.shadowScale = 2;  // blur 6 px: three passes of radius 1 shadow pixel, padded by 3 (6 figure px)
    const std::vector<JigsawPiece> pieces = CutJigsaw(figure, 3, 3, 11, options);
    const std::vector<JigsawPiece> full = CutJigsaw(figure, 3, 3, 11, JigsawOptions{});
    ASSERT_EQ(pieces.size(), full.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const JigsawPiece& p = pieces[i];
        EXPECT_EQ(p.image.rgba, full[i].image.rgba);  // the pieces themselves do not change
        ASSERT_EQ(p.shadowScale, 2);
        ASSERT_EQ(p.shadowOffsetX, -6);
        ASSERT_EQ(p.shadowOffsetY, -6);
        ASSERT_EQ(p.shadow.width, (p.image.width + 1) / 2 + 6);
        ASSERT_EQ(p.shadow.height, (p.image.height + 1) / 2 + 6);
        double pieceAlpha = 0, shadowAlpha = 0;
        int peak = 0;
        for (std::size_t k = 3; k < p.image.rgba.size(); k += 4) pieceAlpha += p.image.rgba[k];
        for (int y = 0; y < p.shadow.height; ++y) {
            for (int x = 0; x < p.shadow.width; ++x) {
                const std::uint8_t* s = p.shadow.at(x, y);
                ASSERT_EQ(s[0] + s[1] + s[2], 0);
                shadowAlpha += s[3];
                peak = std::max<int>(peak, s[3]);
                // Far outside the piece (beyond the blur's reach) the shadow is clear.
                const int fx = x * 2 - 6, fy = y * 2 - 6;
                if (fx < -6 || fy < -6 || fx >= p.image.width + 6 || fy >= p.image.height + 6) {
                    ASSERT_EQ(s[3], 0);
                }
            }
        }
        // Each shadow pixel stands for four figure pixels.
        EXPECT_NEAR(shadowAlpha * 4, 0.45 * pieceAlpha, 0.02 * pieceAlpha);
        EXPECT_LE(peak, 116);
        EXPECT_GE(peak, 100);
    }
}

TEST(JigsawCutterTest, SilhouetteTintsTheShapeAndOutlinesEachPlace) {
    const engine::Image figure = Solid(200, 100);
    JigsawOptions flat;
    flat.tabSize = 0;  // a straight cut down the middle
    flat.shadowBlur = 0;
    const std::vector<JigsawPiece> pieces = CutJigsaw(figure, 2, 1, 5, flat);
    ASSERT_EQ(pieces.size(), 2u);
    SilhouetteOptions options;
    const engine::Image silhouette = MakeSilhouette(figure, pieces, options);
    ASSERT_EQ(silhouette.width, figure.width);
    ASSERT_EQ(silhouette.height, figure.height);

    // Inside a place: the dark tint at its opacity.
    for (const auto& [x, y] : {std::pair{50, 50}, std::pair{150, 50}}) {
        const std::uint8_t* inside = silhouette.at(x, y);
        EXPECT_EQ(inside[0], options.red);
        EXPECT_EQ(inside[2], options.blue);
        EXPECT_NEAR(inside[3], 0.3 * 255, 1.5);
    }
    // On the cut between the two places and on the outer edge: a light line, more opaque.
    for (const auto& [x, y] : {std::pair{100, 50}, std::pair{99, 20}, std::pair{0, 50}, std::pair{120, 99}}) {
        const std::uint8_t* line = silhouette.at(x, y);
        EXPECT_GT(line[0], 150) << x << "," << y;
        EXPECT_GT(line[3], 0.5 * 255) << x << "," << y;
    }
    // Without pieces the figure's own shape is tinted, with only its edge outlined.
    const engine::Image plain = MakeSilhouette(Disc(100, 40), {});
    EXPECT_EQ(plain.at(2, 2)[3], 0);
    EXPECT_NEAR(plain.at(50, 50)[3], 0.3 * 255, 1.5);
}

// At half the resolution each silhouette pixel stands for a 2x2 block: the same tint inside each
// place, the light line on the cut and the edge, and no wider than at full size.
TEST(JigsawCutterTest, HalfResolutionSilhouetteKeepsTintAndLines) {
    const engine::Image figure = Solid(200, 100);
    JigsawOptions flat;
    flat.tabSize = 0;
    flat.shadowBlur = 0;
    const std::vector<JigsawPiece> pieces = CutJigsaw(figure, 2, 1, 5, flat);
    ASSERT_EQ(pieces.size(), 2u);
    SilhouetteOptions options;
    options.scale = 2;
    const engine::Image silhouette = MakeSilhouette(figure, pieces, options);
    ASSERT_EQ(silhouette.width, 100);
    ASSERT_EQ(silhouette.height, 50);
    // 10 figure pixels off the cut and off the edges the line has faded out.
    for (const auto& [x, y] : {std::pair{25, 25}, std::pair{75, 25}, std::pair{45, 25}, std::pair{55, 25}, std::pair{25, 5}}) {
        const std::uint8_t* inside = silhouette.at(x, y);
        EXPECT_EQ(inside[0], options.red) << x << "," << y;
        EXPECT_EQ(inside[2], options.blue) << x << "," << y;
        EXPECT_NEAR(inside[3], 0.3 * 255, 1.5) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{50, 25}, std::pair{51, 10}, std::pair{0, 25}, std::pair{60, 49}}) {
        const std::uint8_t* line = silhouette.at(x, y);
        EXPECT_GT(line[0], 150) << x << "," << y;
        EXPECT_GT(line[3], 0.5 * 255) << x << "," << y;
    }
    // An odd size rounds up; the figure's own shape without pieces.
    const engine::Image plain = MakeSilhouette(Disc(101, 40), {}, options);
    ASSERT_EQ(plain.width, 51);
    EXPECT_EQ(plain.at(1, 1)[3], 0);
    EXPECT_NEAR(plain.at(25, 25)[3], 0.3 * 255, 1.5);
}

}  // namespace
}  // namespace yapboz
