// Every figure the game ships, cut as its puzzle cuts it: pieces a small child can read and grab.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "game/jigsaw/JigsawCutter.h"
#include "game/scenes/Catalogue.h"
#include "game/scenes/PuzzleTemplate.h"
#include "tests/game/jigsaw/PieceRegions.h"

namespace yapboz {
namespace {
namespace fs = std::filesystem;

// The shorter side of the box around the piece's solid pixels.
int ShorterSide(const engine::Image& image) {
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

TEST(FigurePieces, EveryFigureCutsIntoWholeReadablePieces) {
#ifdef __SANITIZE_ADDRESS__
    // A content check of every shipped picture: the cutter's memory safety is the cutter tests'.
    GTEST_SKIP() << "checked by the plain build";
#endif
    const fs::path res = YAPBOZ_BUILT_RESOURCES;
    if (!fs::exists(res / "Pictures/Figures")) GTEST_SKIP() << "figures are not built";
    engine::Resources::SetRoot(res.string());
    ReloadCatalogue();
    int figures = 0;
    for (const auto& file : fs::directory_iterator(res / "Pictures/Figures")) {
        if (file.path().extension() != ".png") continue;
        const std::string key = file.path().stem().string();
        auto picture = engine::Resources::LoadPicture("Pictures/Figures/" + key);
        ASSERT_TRUE(picture && !picture->empty()) << key;
        // A figure the catalogue has not placed yet is cut at the grid of a mid-category puzzle.
        int columns = 3, rows = 3;
        if (const PuzzleEntry* entry = FindPuzzle(key)) {
            columns = entry->columns;
            rows = entry->rows;
        }
        const float pixelsPerUnit = static_cast<float>(std::max(picture->width, picture->height)) / kFigureWorldSize;
        const double minSide = kMinPieceSide / kReferencePixelsPerUnit * pixelsPerUnit;
        const std::vector<JigsawPiece> pieces = CutPuzzlePieces(*picture, columns, rows, PuzzleSeed(key));
        ASSERT_FALSE(pieces.empty()) << key;
        double average = 0;
        for (const JigsawPiece& p : pieces) average += p.opaquePixels;
        average /= static_cast<double>(pieces.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            SCOPED_TRACE(key + " piece " + std::to_string(i + 1) + " of " + std::to_string(pieces.size()));
            EXPECT_EQ(jigsawtest::Regions(pieces[i].image), 1);
            EXPECT_GE(ShorterSide(pieces[i].image), minSide - 2);  // the seam band may trim a pixel
            EXPECT_GE(pieces[i].opaquePixels, 0.5 * average);
        }
        ++figures;
    }
    EXPECT_GT(figures, 0);
}

}  // namespace
}  // namespace yapboz
