// Pictures the asset pipeline has bled: the file's mark lets the upload copy them as they are, the
// colours under their clear pixels survive decoding and halving, and a picture without the mark
// (or with a damaged one) is still bled at upload, so no guess ever shows a dark fringe.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Image.h"
#include "engine/io/Resources.h"
#include "engine/render/Texture.h"
#include "tests/engine/io/PngWriter.h"

using namespace engine;
using pngtest::Bytes;

namespace {

constexpr std::uint8_t kSky[3] = {150, 210, 245};

// 8 x 4, paletted: a yellow block on the left half, clear on the right. The clear entries are an
// orange rim next to the block and a far grey, as the pipeline writes them.
Bytes PreparedPng(bool mark, Bytes markBody = {1, 4}) {
    const Bytes palette = {128, 128, 128, 240, 150, 40, 255, 215, 40};  // 0 far, 1 rim, 2 yellow
    const Bytes trns = {0, 0};
    Bytes rows;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) rows.push_back(x < 4 ? 2 : x == 4 ? 1 : 0);
    std::vector<pngtest::Chunk> extra = {{"PLTE", palette}, {"tRNS", trns}};
    if (mark) extra.push_back({"blED", markBody});
    return pngtest::Encode(8, 4, 3, rows, extra);
}

int Brightness(const std::uint8_t* p) { return p[0] + p[1] + p[2]; }

// The darkest a row looks when linear filtering runs across it over the sky, as the GPU does
// between texels (straight alpha, then blended).
int DarkestAcross(const Image& img, int y) {
    int darkest = 3 * 255;
    for (int x = 0; x + 1 < img.width; ++x)
        for (float t : {0.25f, 0.5f, 0.75f}) {
            const std::uint8_t* a = img.at(x, y);
            const std::uint8_t* b = img.at(x + 1, y);
            const float alpha = (a[3] + (b[3] - a[3]) * t) / 255.0f;
            std::uint8_t out[3];
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>((a[c] + (b[c] - a[c]) * t) * alpha + kSky[c] * (1 - alpha) + 0.5f);
            darkest = std::min(darkest, Brightness(out));
        }
    return darkest;
}

}  // namespace

TEST(PreparedPicture, TheMarkSaysBledAndTheClearColoursSurviveDecoding) {
    const Image img = DecodePicture(PreparedPng(true));
    ASSERT_EQ(img.width, 8);
    EXPECT_TRUE(img.bled);
    const std::uint8_t* rim = img.at(4, 2);
    EXPECT_EQ(rim[0], 240);
    EXPECT_EQ(rim[1], 150);
    EXPECT_EQ(rim[2], 40);
    EXPECT_EQ(rim[3], 0);
    EXPECT_EQ(img.at(7, 0)[0], 128);
    EXPECT_EQ(img.at(1, 1)[3], 255);
}

TEST(PreparedPicture, WithoutAWholeMarkBeforeThePixelsAPictureIsBledAtUpload) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes markAfterPixels = PreparedPng(false);
    {
        // The same chunk, but after IDAT: the file was put together by something else.
        Bytes tail(markAfterPixels.end() - 12, markAfterPixels.end());  // IEND
        markAfterPixels.resize(markAfterPixels.size() - 12);
        Bytes mark = pngtest::Encode(1, 1, 3, {0}, {{"blED", {1, 4}}});
        // The chunk sits right after the 8-byte signature and the 25-byte IHDR of that file.
        markAfterPixels.insert(markAfterPixels.end(), mark.begin() + 33, mark.begin() + 33 + 14);
        markAfterPixels.insert(markAfterPixels.end(), tail.begin(), tail.end());
    }
    const Case cases[] = {
        {"no mark", PreparedPng(false)},
        {"an unknown version", PreparedPng(true, {2, 4})},
        {"an empty mark", PreparedPng(true, {})},
        {"the mark after the pixels", markAfterPixels},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(CarriesBledMark(c.bytes));
        const Image img = DecodePicture(c.bytes);
        ASSERT_EQ(img.width, 8);
        EXPECT_FALSE(img.bled);
    }
    // A length running past the file ends the walk: no mark, no crash.
    Bytes cut = PreparedPng(true);
    cut.resize(8 + 25 + 21 + 14 + 13);  // signature, IHDR, PLTE, tRNS, then into the mark's body
    EXPECT_FALSE(CarriesBledMark(cut));
    EXPECT_FALSE(CarriesBledMark({}));
    EXPECT_FALSE(CarriesBledMark(pngtest::Png(2, 2, true)));
}

TEST(PreparedPicture, HalvingABledPictureKeepsItBledWithoutDarkeningItsEdge) {
    // A yellow disc-like block on clear pixels that carry yellow, 16 x 8, halved to 8 x 4 and 4 x 2.
    Image img = Image::blank(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = img.at(x, y);
            p[0] = 255, p[1] = 215, p[2] = 40;
            p[3] = x < 6 ? 255 : 0;
        }
    img.bled = true;
    const int floor = std::min(kSky[0] + kSky[1] + kSky[2], 255 + 215 + 40);
    for (int side : {8, 4}) {
        const Image half = ShrunkToFit(img, side);
        SCOPED_TRACE(side);
        ASSERT_EQ(half.width, side);
        EXPECT_TRUE(half.bled);
        EXPECT_GE(DarkestAcross(half, half.height / 2), floor - 3);
    }
    img.bled = false;
    EXPECT_FALSE(ShrunkToFit(img, 8).bled) << "nothing claims an unbled picture is bled";
}

// Each 2x2 block becomes its mean rounded to the nearest, for alpha and for the colour of an
// opaque block: a block summing to 405 (101.25) gives 101, one summing to 406 (101.5) gives 102.
TEST(PreparedPicture, HalvingRoundsEachBlockToTheNearest) {
    struct Case {
        int values[4];
        int half;
    };
    for (const Case c : {Case{{101, 101, 101, 102}, 101}, Case{{100, 101, 102, 103}, 102}, Case{{101, 101, 101, 101}, 101},
                         Case{{0, 0, 0, 3}, 1}, Case{{0, 0, 0, 1}, 0}}) {
        Image alpha = Image::blank(2, 2), colour = Image::blank(2, 2);
        for (int i = 0; i < 4; ++i) {
            alpha.at(i % 2, i / 2)[3] = static_cast<std::uint8_t>(c.values[i]);
            std::uint8_t* p = colour.at(i % 2, i / 2);
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(c.values[i]);
            p[3] = 255;
        }
        const int sum = c.values[0] + c.values[1] + c.values[2] + c.values[3];
        EXPECT_EQ(ShrunkToFit(alpha, 1).at(0, 0)[3], c.half) << "alpha summing to " << sum;
        EXPECT_EQ(ShrunkToFit(colour, 1).at(0, 0)[1], c.half) << "colour summing to " << sum;
    }
}

// The figures (and their 512 px level, which the lower quality levels decode halved from them),
// thumbnails and icons as built: every one marked, and filtering across any edge of them over the
// sky no darker than the run-time bleed would leave it.
TEST(PreparedPicture, BuiltPicturesAreMarkedAndNeverFringe) {
    const std::filesystem::path root = YAPBOZ_BUILT_RESOURCES;
    if (!std::filesystem::exists(root / "Pictures/Figures/aslan.png")) GTEST_SKIP() << "pictures are not built";
    Log::MuteStderr(true);
    Resources::SetRoot(root);
    std::vector<std::pair<std::string, std::shared_ptr<const Image>>> pictures;
    for (const char* path : {"Pictures/Figures/zurafa", "Pictures/Thumbs/aslan", "Pictures/UI/balloon_blue", "Pictures/UI/star",
                             "Pictures/Flags/tr"})
        pictures.push_back({path, Resources::LoadPicture(path)});
    if (const auto kedi = Resources::LoadPicture("Pictures/Figures/kedi"))
        pictures.push_back({"kedi at 512", std::make_shared<const Image>(ShrunkToFit(*kedi, 512))});
    for (const auto& [path, img] : pictures) {
        SCOPED_TRACE(path);
        ASSERT_NE(img, nullptr);
        EXPECT_TRUE(img->bled);
        ASSERT_TRUE(img->EnsurePixels());
        // The same picture with its clear pixels blacked, as a plain quantiser leaves them, then
        // bled at run time: the reference the shipped colours are held to.
        Image black = *img;
        for (std::size_t i = 0; i < black.rgba.size(); i += 4)
            if (black.rgba[i + 3] == 0) std::fill(&black.rgba[i], &black.rgba[i + 3], std::uint8_t{0});
        const Image reference = BleedTransparentColour(black);
        for (int y = 0; y < img->height; y += 7) {
            ASSERT_GE(DarkestAcross(*img, y), DarkestAcross(reference, y) - 24) << "row " << y;
        }
    }
    Resources::SetRoot("resources");
    Log::MuteStderr(false);
}
