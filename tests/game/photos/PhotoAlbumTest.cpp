#include "game/photos/PhotoAlbum.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/io/Prefs.h"
#include "game/jigsaw/Sticker.h"

using namespace engine;
using namespace yapboz;

namespace {
struct PhotoLadder : ::testing::Test {
    void SetUp() override { Prefs::Close(); }
    void TearDown() override { Prefs::DeleteAll(); }
};
}  // namespace

// The grid of the last finished puzzle, its longer side along the photo's; 2x2 before any and
// for a kept value that is no grid.
TEST_F(PhotoLadder, PhotoPuzzlesHaveTheGridTheChildReached) {
    EXPECT_EQ(PhotoGrid(1024, 768), std::make_pair(2, 2));
    RememberFinishedGrid(3, 2);
    EXPECT_EQ(Prefs::GetString(kPhotoGridKey), "3x2");
    EXPECT_EQ(PhotoGrid(1024, 768), std::make_pair(3, 2));
    EXPECT_EQ(PhotoGrid(768, 1024), std::make_pair(2, 3));
    RememberFinishedGrid(2, 4);
    EXPECT_EQ(PhotoGrid(1024, 768), std::make_pair(4, 2));
    for (const char* bad : {"", "x", "3x", "0x2", "13x2", "3x2x", "-3x2", "99999x1"}) {
        Prefs::SetString(kPhotoGridKey, bad);
        EXPECT_EQ(PhotoGrid(1024, 768), std::make_pair(2, 2)) << bad;
    }
}

TEST(PhotoAlbum, APuzzlesPhotoHasRoundedClearCorners) {
    Image photo = Image::blank(100, 80);
    for (auto& v : photo.rgba) v = 255;
    const Image rounded = RoundedPhoto(photo);
    const int m = 4;  // the clear margin, 4% of 100 px
    ASSERT_EQ(rounded.width, 100 + 2 * m);
    ASSERT_EQ(rounded.height, 80 + 2 * m);
    EXPECT_EQ(rounded.at(m, m)[3], 0);
    EXPECT_EQ(rounded.at(m + 99, m + 79)[3], 0);
    EXPECT_EQ(rounded.at(m + 50, m)[3], 255);   // the edges' middles stay
    EXPECT_EQ(rounded.at(m, m + 40)[3], 255);
    EXPECT_EQ(rounded.at(m + 50, m + 40)[3], 255);
    EXPECT_GT(rounded.at(m + 2, m + 2)[3], 0);   // the curve is smoothed, not stepped
    EXPECT_LT(rounded.at(m + 2, m + 2)[3], 255);
    EXPECT_EQ(rounded.at(m - 1, m + 40)[3], 0);  // the margin is clear
    EXPECT_EQ(rounded.at(m + 50, m + 80)[3], 0);
}

// The cutter's sticker grows the photo by its border; that border must fit inside the picture,
// or it is cut straight at the edge and fills the corners outside the round with its pale colour.
TEST(PhotoAlbum, APhotosStickerRunsRoundItsCornersInsideThePicture) {
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{768, 1024}, std::pair{1024, 1024}, std::pair{300, 200}}) {
        Image photo = Image::blank(w, h);
        for (std::size_t i = 0; i < photo.rgba.size(); i += 4) photo.rgba[i] = photo.rgba[i + 3] = 255;
        Image laid = RoundedPhoto(photo);
        LayOnSticker(laid, PlanSticker(laid));
        int edgeAlpha = 0;
        for (int x = 0; x < laid.width; ++x)
            edgeAlpha = std::max({edgeAlpha, int(laid.at(x, 0)[3]), int(laid.at(x, laid.height - 1)[3])});
        for (int y = 0; y < laid.height; ++y)
            edgeAlpha = std::max({edgeAlpha, int(laid.at(0, y)[3]), int(laid.at(laid.width - 1, y)[3])});
        EXPECT_EQ(edgeAlpha, 0) << w << "x" << h;
    }
}

// The thirty-first photo is refused before its file is read, and the thirty are left as they were.
TEST(PhotoAlbum, ThirtyPhotosFillTheAlbum) {
    const auto dir = std::filesystem::temp_directory_path() / ("yapboz-album-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    PhotoStore::Open(dir / "photos");
    const std::vector<std::uint8_t> photo = EncodePhoto(Image::blank(8, 6));
    for (int i = 0; i < kMaxPhotos; ++i) {
        int id = 0;
        ASSERT_EQ(PhotoStore::Add(photo, 8, 6, id), PhotoProblem::None);
    }
    EXPECT_EQ(ReadPhotoDraft((dir / "no such file.jpg").string()).problem, PhotoProblem::AlbumFull);
    int id = 0;
    EXPECT_EQ(KeepPhoto(Image::blank(8, 6), 0.5f, id), PhotoProblem::AlbumFull);
    EXPECT_EQ(PhotoStore::List().size(), static_cast<std::size_t>(kMaxPhotos));
    PhotoStore::Close();
    std::filesystem::remove_all(dir);
}
