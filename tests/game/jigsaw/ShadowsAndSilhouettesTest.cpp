#include "game/jigsaw/ShadowsAndSilhouettes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "tests/game/jigsaw/Figures.h"

namespace yapboz {
namespace {

using jigsawtest::Figure;

// A piece's picture: a disc of 130 px across in a 140 px square.
engine::Image PiecePicture() { return jigsawtest::Disc(140, 65); }

TEST(ShadowsTest, ShadowIsTheBlurredPieceInTranslucentBlack) {
    const engine::Image piece = PiecePicture();
    const engine::Image shadow = MakeShadow(piece, 1, 2, 0.45f);  // three passes of radius 2, padded by 6
    ASSERT_EQ(shadow.width, piece.width + 12);
    ASSERT_EQ(shadow.height, piece.height + 12);
    double pieceAlpha = 0, shadowAlpha = 0;
    int peak = 0, spilled = 0;
    for (std::size_t i = 3; i < piece.rgba.size(); i += 4) pieceAlpha += piece.rgba[i];
    for (int y = 0; y < shadow.height; ++y)
        for (int x = 0; x < shadow.width; ++x) {
            const std::uint8_t* s = shadow.at(x, y);
            ASSERT_EQ(s[0] + s[1] + s[2], 0);
            shadowAlpha += s[3];
            peak = std::max<int>(peak, s[3]);
            const int px = x - 6, py = y - 6;
            const bool under = px >= 0 && py >= 0 && px < piece.width && py < piece.height && piece.at(px, py)[3] > 0;
            spilled += !under && s[3] > 0;
        }
    EXPECT_NEAR(shadowAlpha, 0.45 * pieceAlpha, 0.01 * pieceAlpha);
    EXPECT_LE(peak, 116);
    EXPECT_GE(peak, 100);
    EXPECT_GT(spilled, 0);
}

// Made at half the resolution, each shadow pixel stands for a 2x2 block of the piece, and the
// shadow holds the same share of the piece's alpha.
TEST(ShadowsTest, HalfResolutionShadowCoversThePieceAtAQuarterOfThePixels) {
    const engine::Image piece = jigsawtest::Disc(141, 65);
    const engine::Image shadow = MakeShadow(piece, 2, 1, 0.45f);
    ASSERT_EQ(shadow.width, 71 + 6);
    ASSERT_EQ(shadow.height, 71 + 6);
    double pieceAlpha = 0, shadowAlpha = 0;
    for (std::size_t k = 3; k < piece.rgba.size(); k += 4) pieceAlpha += piece.rgba[k];
    for (std::size_t k = 3; k < shadow.rgba.size(); k += 4) shadowAlpha += shadow.rgba[k];
    EXPECT_NEAR(shadowAlpha * 4, 0.45 * pieceAlpha, 0.02 * pieceAlpha);
    EXPECT_EQ(shadow.at(0, 0)[3], 0);
}

// Two halves of a 200 x 100 block as the cut gives them, each reaching 2 pixels over the edge.
std::vector<JigsawPiece> Halves() {
    std::vector<JigsawPiece> pieces(2);
    for (int i = 0; i < 2; ++i) {
        pieces[static_cast<std::size_t>(i)].image = Figure(102, 100, [](int, int) { return 255; });
        pieces[static_cast<std::size_t>(i)].offsetX = 98 * i;
    }
    return pieces;
}

TEST(SilhouettesTest, SilhouetteTintsTheShapeAndOutlinesEachPlace) {
    const engine::Image figure = Figure(200, 100, [](int, int) { return 255; });
    SilhouetteOptions options;
    const engine::Image silhouette = MakeSilhouette(figure, Halves(), options);
    ASSERT_EQ(silhouette.width, figure.width);
    ASSERT_EQ(silhouette.height, figure.height);
    for (const auto& [x, y] : {std::pair{50, 50}, std::pair{150, 50}}) {
        const std::uint8_t* inside = silhouette.at(x, y);
        EXPECT_EQ(inside[0], options.red);
        EXPECT_EQ(inside[2], options.blue);
        EXPECT_NEAR(inside[3], 0.3 * 255, 1.5);
    }
    // On the edge between the two places and on the outer edge: a light line, more opaque.
    for (const auto& [x, y] : {std::pair{100, 50}, std::pair{99, 20}, std::pair{0, 50}, std::pair{120, 99}}) {
        const std::uint8_t* line = silhouette.at(x, y);
        EXPECT_GT(line[0], 150) << x << "," << y;
        EXPECT_GT(line[3], 0.5 * 255) << x << "," << y;
    }
    // Without pieces the figure's own shape is tinted, only its edge outlined.
    const engine::Image plain = MakeSilhouette(jigsawtest::Disc(100, 40), {});
    EXPECT_EQ(plain.at(2, 2)[3], 0);
    EXPECT_NEAR(plain.at(50, 50)[3], 0.3 * 255, 1.5);
    EXPECT_TRUE(MakeSilhouette(engine::Image{}, {}).empty());
}

TEST(SilhouettesTest, HalfResolutionSilhouetteKeepsTintAndLines) {
    const engine::Image figure = Figure(200, 100, [](int, int) { return 255; });
    SilhouetteOptions options;
    options.scale = 2;
    const engine::Image silhouette = MakeSilhouette(figure, Halves(), options);
    ASSERT_EQ(silhouette.width, 100);
    ASSERT_EQ(silhouette.height, 50);
    for (const auto& [x, y] : {std::pair{25, 25}, std::pair{75, 25}, std::pair{45, 25}, std::pair{55, 25}, std::pair{25, 5}}) {
        const std::uint8_t* inside = silhouette.at(x, y);
        EXPECT_EQ(inside[0], options.red) << x << "," << y;
        EXPECT_NEAR(inside[3], 0.3 * 255, 1.5) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{50, 25}, std::pair{51, 10}, std::pair{0, 25}, std::pair{60, 49}}) {
        const std::uint8_t* line = silhouette.at(x, y);
        EXPECT_GT(line[0], 150) << x << "," << y;
        EXPECT_GT(line[3], 0.5 * 255) << x << "," << y;
    }
    const engine::Image plain = MakeSilhouette(jigsawtest::Disc(101, 40), {}, options);
    ASSERT_EQ(plain.width, 51);
    EXPECT_EQ(plain.at(1, 1)[3], 0);
    EXPECT_NEAR(plain.at(25, 25)[3], 0.3 * 255, 1.5);
}

}  // namespace
}  // namespace yapboz
