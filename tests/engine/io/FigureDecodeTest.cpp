// Figures are palette PNGs, decoded whole at the high quality levels and halved straight from
// their rows at the lower ones: both must give what the general decoder and Halved give, for every
// filter a writer may use, and nothing for a damaged file.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Image.h"
#include "engine/io/Resources.h"
#include "tests/engine/io/PngWriter.h"

using namespace engine;
using pngtest::Bytes;
using pngtest::Header;

namespace {

// w x h indices over a palette of 5 entries, two of them see-through; some indices point past it.
Bytes PalettePng(std::uint32_t w, std::uint32_t h, std::uint8_t filter, Bytes* indicesOut = nullptr) {
    Bytes indices;
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) indices.push_back(static_cast<std::uint8_t>((x * 7 + y * 3 + x * y) % 7));
    if (indicesOut) *indicesOut = indices;
    Header hd{w, h, 3};
    hd.filter = filter;
    return pngtest::Encode(hd, indices, {{"PLTE", {250, 10, 10, 10, 250, 10, 10, 10, 250, 200, 200, 0, 0, 0, 0}}, {"tRNS", {255, 0, 128}}});
}

// The RGBA those indices stand for, by the palette's own rules (past the palette: opaque black).
Bytes ExpectedRgba(const Bytes& indices) {
    const std::uint8_t colours[7][4] = {{250, 10, 10, 255}, {10, 250, 10, 0},   {10, 10, 250, 128}, {200, 200, 0, 255},
                                        {0, 0, 0, 255},     {0, 0, 0, 255},     {0, 0, 0, 255}};
    Bytes out;
    for (std::uint8_t i : indices) out.insert(out.end(), colours[i], colours[i] + 4);
    return out;
}

TEST(FigureDecode, PalettePicturesDecodeWholeAndHalvedWithEveryFilter) {
    for (std::uint8_t filter = 0; filter <= 4; ++filter)
        for (auto [w, h] : {std::pair<std::uint32_t, std::uint32_t>{8, 6}, {7, 5}, {2, 2}, {64, 3}}) {
            SCOPED_TRACE("filter " + std::to_string(filter) + ", " + std::to_string(w) + "x" + std::to_string(h));
            Bytes indices;
            const Bytes png = PalettePng(w, h, filter, &indices);
            const Image whole = DecodePicture(png);
            ASSERT_EQ(whole.width, static_cast<int>(w));
            EXPECT_EQ(whole.rgba, ExpectedRgba(indices));
            const Image half = DecodePictureHalved(png);
            const Image reference = Halved(whole);
            ASSERT_EQ(half.width, reference.width);
            ASSERT_EQ(half.height, reference.height);
            EXPECT_EQ(half.rgba, reference.rgba);
        }
}

TEST(FigureDecode, OtherKindsOfPictureAreHalvedAfterAWholeDecode) {
    Bytes rgba;
    for (int i = 0; i < 6 * 4; ++i) rgba.insert(rgba.end(), {static_cast<std::uint8_t>(i * 10), 40, 200, static_cast<std::uint8_t>(i * 11)});
    const Bytes png = pngtest::Encode(6, 4, 6, rgba);
    const Image half = DecodePictureHalved(png);
    ASSERT_EQ(half.width, 3);
    EXPECT_EQ(half.rgba, Halved(DecodePicture(png)).rgba);
    EXPECT_TRUE(DecodePictureHalved(pngtest::Encode(1, 4, 6, Bytes(16, 255))).empty()) << "too narrow to halve";
}

TEST(FigureDecode, DamagedPaletteFilesDecodeToNothing) {
    Log::MuteStderr(true);
    const Bytes good = PalettePng(8, 6, 4);
    std::vector<std::pair<const char*, Bytes>> damaged;
    Bytes cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    damaged.push_back({"cut short", cut});
    Bytes flipped = good;
    flipped[flipped.size() - 20] ^= 0x5a;  // inside the pixels: the stream's checksum no longer holds
    damaged.push_back({"a pixel byte changed", flipped});
    Bytes filter = PalettePng(8, 6, 0);
    // The first row's filter byte is the first byte of the first stored block's data.
    for (std::size_t at = 8; at + 8 < filter.size(); ++at)
        if (std::string(filter.begin() + static_cast<long>(at), filter.begin() + static_cast<long>(at) + 4) == "IDAT") {
            filter[at + 4 + 2 + 5] = 9;
            break;
        }
    damaged.push_back({"a filter that does not exist", filter});
    Bytes huge = good;
    huge[8 + 8 + 13 + 4] = 0x7f;  // the length of the chunk after IHDR claims 2 GB
    damaged.push_back({"a chunk longer than the file", huge});
    for (const auto& [what, bytes] : damaged) {
        EXPECT_TRUE(DecodePicture(bytes).empty()) << what;
        EXPECT_TRUE(DecodePictureHalved(bytes).empty()) << what;
    }
    Log::MuteStderr(false);
}

TEST(FigureDecode, AFigureShrunkToALowerLevelDecodesHalvedOnlyWhenFirstNeeded) {
    const Bytes png = PalettePng(16, 12, 1);
    Image file{16, 12};
    file.encoded = std::make_shared<const Bytes>(png);
    const Image half = ShrunkToFit(file, 8);
    EXPECT_EQ(half.width, 8);
    EXPECT_FALSE(half.hasPixels()) << "nothing decoded yet";
    const Image own = half.OwnCopy();
    EXPECT_EQ(own.rgba, Halved(DecodePicture(png)).rgba);
    EXPECT_FALSE(file.hasPixels()) << "the whole picture is never decoded";
    half.ReleasePixels();
    EXPECT_TRUE(half.EnsurePixels()) << "and can be decoded again from its file";
    EXPECT_EQ(ShrunkToFit(file, 4).width, 4) << "more than one halving: decoded and halved as before";
}

// The built figures (libdeflate on the desktop) against SDL_image's own PNG decoder.
TEST(FigureDecode, BuiltFiguresDecodeAsSdlImageDecodesThem) {
    const std::filesystem::path figures = std::filesystem::path(YAPBOZ_BUILT_RESOURCES) / "Pictures/Figures";
    if (!std::filesystem::exists(figures / "aslan.png")) GTEST_SKIP() << "the built resources are missing";
    for (const char* key : {"aslan", "kedi", "zurafa", "ahtapot"}) {
        SCOPED_TRACE(key);
        const std::filesystem::path file = figures / (std::string(key) + ".png");
        std::ifstream in(file, std::ios::binary);
        const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const Image ours = DecodePicture(bytes);
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        ASSERT_NE(loaded, nullptr);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr);
        ASSERT_EQ(ours.width, rgba->w);
        ASSERT_EQ(ours.height, rgba->h);
        bool same = true;
        for (int y = 0; y < rgba->h && same; ++y)
            same = std::memcmp(ours.at(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, 4u * rgba->w) == 0;
        SDL_FreeSurface(rgba);
        EXPECT_TRUE(same);
        EXPECT_EQ(DecodePictureHalved(bytes).rgba, Halved(ours).rgba);
    }
}

}  // namespace
