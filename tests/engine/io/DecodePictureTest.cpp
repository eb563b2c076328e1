// Whatever kind of PNG a picture is stored as, it decodes to the same straight RGBA pixels: the
// decoder hands some kinds over in the game's layout and others are converted, and both must
// agree pixel for pixel, with a row stride that is never taken for the picture's width.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Resources.h"
#include "tests/engine/io/PngWriter.h"

using namespace engine;
using pngtest::Bytes;

namespace {

// 3 x 2: an odd width, so that a decoder's padded rows would show.
constexpr int kW = 3, kH = 2;
constexpr std::uint8_t kGrey[kW * kH] = {0, 90, 255, 30, 200, 128};

TEST(DecodePicture, EveryKindOfPngGivesTheSameStraightRgba) {
    struct Case {
        const char* what;
        Bytes png;
        bool alpha;   // whether the stored kind holds the alphas below
        bool colour;  // or only greys
    };
    const std::uint8_t alphas[kW * kH] = {255, 0, 128, 255, 64, 255};
    Bytes rgba, rgb, grey, greyAlpha, indices;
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
    }
    const std::vector<Case> cases = {
        {"colour and alpha", pngtest::Encode(kW, kH, 6, rgba), true, true},
        {"colour", pngtest::Encode(kW, kH, 2, rgb), false, true},
        {"grey", pngtest::Encode(kW, kH, 0, grey), false, false},
        {"grey and alpha", pngtest::Encode(kW, kH, 4, greyAlpha), true, false},
        {"palette", pngtest::Encode(kW, kH, 3, indices, {{"PLTE", palette}}), false, true},
        {"palette with alphas", pngtest::Encode(kW, kH, 3, indices, {{"PLTE", palette}, {"tRNS", trns}}), true, true},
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
            EXPECT_EQ(p[3], c.alpha ? alphas[i] : 255);
        }
    }
}

}  // namespace
