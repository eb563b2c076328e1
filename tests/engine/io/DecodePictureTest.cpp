// Whatever kind of PNG a picture is stored as, it decodes to the same straight RGBA pixels: the
// decoder hands some kinds over in the game's layout and others are converted, and both must
// agree pixel for pixel, with a row stride that is never taken for the picture's width.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/io/Resources.h"
#include "tests/engine/io/PngWriter.h"

using namespace engine;
using pngtest::Bytes;
using pngtest::Header;

namespace {

// 3 x 2: an odd width, so that a decoder's padded rows would show; interlaced, it fills four of
// the seven passes.
constexpr int kW = 3, kH = 2;
constexpr std::uint8_t kGrey[kW * kH] = {0, 90, 255, 30, 200, 128};

// A sample of 16 bits whose high byte is the given one; the low byte is its complement, so a
// decoder that rounds instead of dropping it shows (0x00FF would round up to 1).
void Append16(Bytes& b, std::uint8_t high) { b.insert(b.end(), {high, static_cast<std::uint8_t>(~high)}); }

TEST(DecodePicture, EveryKindOfPngGivesTheSameStraightRgba) {
    struct Case {
        const char* what;
        Bytes png;
        const std::uint8_t* alpha;  // the alphas it should decode to; null for opaque
        bool colour;                // or only greys
    };
    const std::uint8_t alphas[kW * kH] = {255, 0, 128, 255, 64, 255};
    // A transparent grey or colour (tRNS) clears the pixels of that value alone.
    const std::uint8_t greyKeyed[kW * kH] = {255, 0, 255, 255, 255, 255};     // grey 90
    const std::uint8_t colourKeyed[kW * kH] = {255, 255, 255, 255, 0, 255};   // the colour of pixel 4
    const std::uint8_t entryKeyed[kW * kH] = {255, 255, 0, 255, 255, 255};    // palette entry 2
    Bytes rgba, rgb, grey, greyAlpha, indices, rgba16, grey16, greyAlpha16;
    Bytes palette, trns;
    // Three different channels, so that a swapped channel order shows.
    auto colourOf = [](int i) {
        const std::uint8_t g = kGrey[i];
        return Bytes{g, static_cast<std::uint8_t>(255 - g), static_cast<std::uint8_t>(40 * i)};
    };
    for (int i = 0; i < kW * kH; ++i) {
        const Bytes c = colourOf(i);
        rgba.insert(rgba.end(), {c[0], c[1], c[2], alphas[i]});
        rgb.insert(rgb.end(), c.begin(), c.end());
        grey.push_back(kGrey[i]);
        greyAlpha.insert(greyAlpha.end(), {kGrey[i], alphas[i]});
        indices.push_back(static_cast<std::uint8_t>(i));
        palette.insert(palette.end(), c.begin(), c.end());
        trns.push_back(alphas[i]);
        for (std::uint8_t s : {c[0], c[1], c[2], alphas[i]}) Append16(rgba16, s);
        Append16(grey16, kGrey[i]);
        Append16(greyAlpha16, kGrey[i]);
        Append16(greyAlpha16, alphas[i]);
    }
    const Bytes linear = {0, 1, 0x86, 0xA0};  // gAMA 1.0: a decoder that converts gamma changes every middle value
    Bytes colourKey;
    for (std::uint8_t s : colourOf(4)) colourKey.insert(colourKey.end(), {0, s});
    const std::vector<Case> cases = {
        {"colour and alpha", pngtest::Encode(kW, kH, 6, rgba), alphas, true},
        {"colour", pngtest::Encode(kW, kH, 2, rgb), nullptr, true},
        {"grey", pngtest::Encode(kW, kH, 0, grey), nullptr, false},
        {"grey and alpha", pngtest::Encode(kW, kH, 4, greyAlpha), alphas, false},
        {"palette", pngtest::Encode(kW, kH, 3, indices, {{"PLTE", palette}}), nullptr, true},
        {"palette with alphas", pngtest::Encode(kW, kH, 3, indices, {{"PLTE", palette}, {"tRNS", trns}}), alphas, true},
        {"palette with one clear entry, the list of alphas shorter than the palette",
         pngtest::Encode(kW, kH, 3, indices, {{"PLTE", palette}, {"tRNS", {255, 255, 0}}}), entryKeyed, true},
        {"grey with a transparent grey", pngtest::Encode(kW, kH, 0, grey, {{"tRNS", {0, 90}}}), greyKeyed, false},
        {"colour with a transparent colour", pngtest::Encode(kW, kH, 2, rgb, {{"tRNS", colourKey}}), colourKeyed, true},
        {"16-bit colour and alpha", pngtest::Encode(Header{kW, kH, 6, 16}, rgba16), alphas, true},
        {"16-bit grey", pngtest::Encode(Header{kW, kH, 0, 16}, grey16), nullptr, false},
        {"16-bit grey and alpha", pngtest::Encode(Header{kW, kH, 4, 16}, greyAlpha16), alphas, false},
        {"interlaced colour and alpha", pngtest::Encode(Header{kW, kH, 6, 8, true}, rgba), alphas, true},
        {"interlaced palette with alphas",
         pngtest::Encode(Header{kW, kH, 3, 8, true}, indices, {{"PLTE", palette}, {"tRNS", trns}}), alphas, true},
        {"interlaced 16-bit grey", pngtest::Encode(Header{kW, kH, 0, 16, true}, grey16), nullptr, false},
        {"colour and alpha, gamma 1.0", pngtest::Encode(kW, kH, 6, rgba, {{"gAMA", linear}}), alphas, true},
        {"palette, gamma 1.0", pngtest::Encode(kW, kH, 3, indices, {{"gAMA", linear}, {"PLTE", palette}}), nullptr, true},
        {"grey, gamma 1.0", pngtest::Encode(kW, kH, 0, grey, {{"gAMA", linear}}), nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Image img = DecodePicture(c.png);
        ASSERT_EQ(img.width, kW);
        ASSERT_EQ(img.height, kH);
        ASSERT_EQ(img.rgba.size(), static_cast<std::size_t>(kW * kH * 4));
        for (int i = 0; i < kW * kH; ++i) {
            SCOPED_TRACE("pixel " + std::to_string(i));
            const std::uint8_t* p = img.rgba.data() + 4 * i;
            const Bytes want = c.colour ? colourOf(i) : Bytes{kGrey[i], kGrey[i], kGrey[i]};
            // A clear pixel's colour is the file's too: nothing premultiplies it away.
            EXPECT_EQ(p[0], want[0]);
            EXPECT_EQ(p[1], want[1]);
            EXPECT_EQ(p[2], want[2]);
            EXPECT_EQ(p[3], c.alpha ? c.alpha[i] : 255);
        }
    }
}

// Pixels of 1, 2 and 4 bits unpack in order, interlaced or not: greys span black to white, each
// step 255 / (2^bits - 1), and palette indices pick their entries.
TEST(DecodePicture, PixelsOfFewerBitsUnpackInOrder) {
    for (const bool palette : {false, true}) {
        for (const int bits : {1, 2, 4}) {
            for (const bool interlaced : {false, true}) {
                SCOPED_TRACE(std::string(palette ? "palette, " : "grey, ") + std::to_string(bits) + " bits" +
                             (interlaced ? ", interlaced" : ""));
                // Every value once, rising on the first row and falling on the second, packed from the high bit.
                const int levels = 1 << bits, w = levels;
                auto valueAt = [&](int x, int y) { return y == 0 ? x : levels - 1 - x; };
                Bytes rows, entries;
                for (int y = 0; y < 2; ++y) {
                    Bytes row((static_cast<std::size_t>(w) * bits + 7) / 8, 0);
                    for (int x = 0; x < w; ++x)
                        row[static_cast<std::size_t>(x * bits / 8)] |= static_cast<std::uint8_t>(valueAt(x, y) << (8 - bits - x * bits % 8));
                    rows.insert(rows.end(), row.begin(), row.end());
                }
                auto entry = [](int v) { return Bytes{static_cast<std::uint8_t>(v * 15), static_cast<std::uint8_t>(200 - v), static_cast<std::uint8_t>(v + 1)}; };
                for (int v = 0; v < levels; ++v) for (std::uint8_t c : entry(v)) entries.push_back(c);
                const Header header{static_cast<std::uint32_t>(w), 2, static_cast<std::uint8_t>(palette ? 3 : 0),
                                    static_cast<std::uint8_t>(bits), interlaced};
                const Image img = DecodePicture(palette ? pngtest::Encode(header, rows, {{"PLTE", entries}})
                                                        : pngtest::Encode(header, rows));
                ASSERT_EQ(img.width, w);
                ASSERT_EQ(img.height, 2);
                ASSERT_EQ(img.rgba.size(), static_cast<std::size_t>(w) * 2 * 4);
                for (int y = 0; y < 2; ++y) {
                    for (int x = 0; x < w; ++x) {
                        const int v = valueAt(x, y), grey = v * 255 / (levels - 1);
                        const Bytes want = palette ? entry(v) : Bytes{static_cast<std::uint8_t>(grey), static_cast<std::uint8_t>(grey), static_cast<std::uint8_t>(grey)};
                        const std::uint8_t* p = img.at(x, y);
                        EXPECT_EQ(Bytes(p, p + 4), (Bytes{want[0], want[1], want[2], 255})) << "at " << x << "," << y;
                    }
                }
            }
        }
    }
}

// A damaged palette picture whose indices run past its palette (and its alphas) gives those pixels
// opaque black, read row by row or interlaced, and the entries it has their own colours.
TEST(DecodePicture, IndicesPastThePaletteAreOpaqueBlack) {
    const Bytes palette = {10, 20, 30, 40, 50, 60};  // two entries
    const Bytes indices = {0, 1, 2, 255, 1, 0};
    for (const bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "row by row");
        const Image img = DecodePicture(
            pngtest::Encode(Header{kW, kH, 3, 8, interlaced}, indices, {{"PLTE", palette}, {"tRNS", {7}}}));
        ASSERT_EQ(img.rgba.size(), static_cast<std::size_t>(kW * kH * 4));
        const Bytes want = {10, 20, 30, 7, 40, 50, 60, 255, 0, 0, 0, 255, 0, 0, 0, 255, 40, 50, 60, 255, 10, 20, 30, 7};
        EXPECT_EQ(img.rgba, want);
    }
}

// A JPEG is no PNG: it still decodes (through SDL_image), opaque, in its own colours.
TEST(DecodePicture, AJpegStillDecodes) {
    constexpr int w = 16, h = 8;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 100, 50, 255));
    Bytes file(64 * 1024);
    SDL_RWops* out = SDL_RWFromMem(file.data(), static_cast<int>(file.size()));
    const bool saved = out && IMG_SaveJPG_RW(surface, out, 0, 95) == 0;
    const Sint64 size = out ? SDL_RWtell(out) : 0;
    if (out) SDL_RWclose(out);
    SDL_FreeSurface(surface);
    ASSERT_TRUE(saved) << SDL_GetError();
    file.resize(static_cast<std::size_t>(size));
    ASSERT_EQ(file[0], 0xFF);
    ASSERT_EQ(file[1], 0xD8);
    const Image img = DecodePicture(file);
    ASSERT_EQ(img.width, w);
    ASSERT_EQ(img.height, h);
    ASSERT_EQ(img.rgba.size(), static_cast<std::size_t>(w * h * 4));
    for (int i = 0; i < w * h; ++i) {
        const std::uint8_t* p = img.rgba.data() + 4 * i;
        // A flat colour survives the compression within a few steps.
        EXPECT_LE(std::abs(p[0] - 200), 4) << "pixel " << i;
        EXPECT_LE(std::abs(p[1] - 100), 4) << "pixel " << i;
        EXPECT_LE(std::abs(p[2] - 50), 4) << "pixel " << i;
        EXPECT_EQ(p[3], 255) << "pixel " << i;
    }
}

// Bytes the header check takes for a JPEG go to the JPEG decoder alone: one that finds "<svg" in
// them must not hand them to the SVG reader (which drew them, and lost memory on damaged ones).
TEST(DecodePicture, AJpegHeaderOverOtherBytesReachesOnlyTheJpegDecoder) {
    // A start-of-frame of 272x264 with no zero byte, so the text after it reads as one string.
    const std::uint8_t start[] = {0xFF, 0xD8, 0xFF, 0xC0, 0x01, 0x01, 0x08, 0x01, 0x08, 0x01, 0x10, 0x03};
    Bytes file(std::begin(start), std::end(start));
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"272\" height=\"264\"><rect width=\"272\" "
        "height=\"264\" fill=\"red\"/></svg>";
    file.insert(file.end(), svg.begin(), svg.end());
    ASSERT_TRUE(ReadPictureSize(file));
    const Image img = DecodePicture(file);
    EXPECT_EQ(img.width, 0);
    EXPECT_TRUE(img.rgba.empty());
}

}  // namespace
