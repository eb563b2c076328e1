/*
 * Checks how pictures become textures: colour is spread into transparent texels before filtering,
 * sprites of one picture share a texture, and pixels or textures are given up at the right time.
 * The bleed tests work on images alone and predict the filtered result by arithmetic. The Drawing
 * tests put sprites into an engine, draw them on a 96x96 software target and read back pixels and
 * the cache's counters. The upload tests call a texture cache directly on an SDL software
 * renderer. Quality level, resource root and log muting outlive a test, so the tests that change
 * them put them back.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/platform/QualitySettings.h"
#include "tests/engine/io/PngWriter.h"
#include "tests/engine/render/SoftwareTarget.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;
using enginetest::Pixel;
using enginetest::Solid;
using enginetest::SoftwareTarget;

namespace {

// What linear filtering of a straight-alpha texture shows between texel (x, y) and its right
// neighbour, `t` of the way across, blended over an opaque background.
Pixel FilteredOver(const Image& img, int x, int y, float t, Pixel bg) {
    // The texel at x + 1 is read as well, so x may go no further than width - 2.
    const std::uint8_t* a = img.at(x, y);
    const std::uint8_t* b = img.at(x + 1, y);
    float alpha = (a[3] + (b[3] - a[3]) * t) / 255.0f;
    int out[3];
    for (int c = 0; c < 3; ++c) {
        // Colour and alpha are interpolated separately and multiplied afterwards, which is how a
        // clear black neighbour darkens the mix. Halfway from red 255 to clear black over red 150:
        // colour 127.5 and alpha 0.5 give 63.75 + 75, so 139; with red 255 bled into the clear
        // texel it would be 203.
        float colour = a[c] + (b[c] - a[c]) * t;
        int back = c == 0 ? bg.r : c == 1 ? bg.g : bg.b;
        out[c] = static_cast<int>(colour * alpha + back * (1 - alpha) + 0.5f);
    }
    return {out[0], out[1], out[2], 255};
}

int Brightness(Pixel p) { return p.r + p.g + p.b; }

}  // namespace

TEST(TextureBleed, TransparentPixelsTakeTheColourOfTheirOpaqueNeighboursAndKeepTheirAlpha) {
    auto img = Solid(8, 8, {250, 200, 40, 255});
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) std::fill(img->at(x, y), img->at(x, y) + 4, 0);  // right half: transparent black

    Image bled = BleedTransparentColour(*img);
    for (int y = 0; y < 8; ++y) {
        // Column 4 is the first clear column and touches the opaque half, so it takes that colour
        // exactly.
        const std::uint8_t* edge = bled.at(4, y);
        EXPECT_EQ(edge[0], 250);
        EXPECT_EQ(edge[1], 200);
        EXPECT_EQ(edge[2], 40);
        EXPECT_EQ(edge[3], 0);
        // The clear black pixels must stay out of that average, or red would come out below 250.
        EXPECT_EQ(bled.at(7, y)[0], 250) << "farther pixels take the picture's average colour";
        EXPECT_EQ(bled.at(2, y)[3], 255);
    }
}

TEST(TextureBleed, FilteringAcrossAPieceEdgeOverABackgroundNeverDarkens) {
    const Pixel sky{150, 210, 245, 255};
    const Pixel yellow{255, 215, 40, 255};
    // Yellow is the darker, 510 against 605. Mixing two colours by weights that add up to 1 can't
    // fall below the darker sum, so the 3 allowed under it covers rounding, one step a channel.
    const int floor = std::min(Brightness(sky), Brightness(yellow));
    for (int rim : {1, 2, 6}) {
        Image bled = BleedTransparentColour(*Solid(16, 4, yellow, rim));
        for (int x = 0; x + 1 < 16; ++x)
            for (float t : {0.25f, 0.5f, 0.75f})
                EXPECT_GE(Brightness(FilteredOver(bled, x, 1, t, sky)), floor - 3) << "rim " << rim << " x " << x << " t " << t;
    }
    // The same hard-edged picture uploaded as it is would fringe: that is what the bleed is for.
    auto raw = Solid(16, 4, yellow, 1);
    // Halfway between a clear black texel and a yellow one the sum is 139 + 159 + 133 = 431, under
    // the limit of 450; after bleeding it would be 559.
    EXPECT_LT(Brightness(FilteredOver(*raw, 0, 1, 0.5f, sky)), floor - 60);
}

// Holds a scene with one camera and a target to draw it on. The engine is declared first, so it is
// built before the target and the camera object, and destroyed after the target.
class Drawing : public ::testing::Test {
protected:
    Drawing() : target(96, 96) {
        Object* cam = Object::Create("Main Camera");
        cam->tag("MainCamera");
        camera = cam->AddComponent<Camera>();
        // This is half the visible height, so the 96 rows cover 2 units.
        camera->orthographicSize = 1;  // 48 pixels per unit
        // Bytes divided by 255, so an uncovered pixel reads back as 150, 210, 245, the numbers the
        // tests compare with.
        camera->backgroundColor = {150 / 255.0f, 210 / 255.0f, 245 / 255.0f, 1};
    }
    // The size on screen is image width / ppu * 48 pixels: 8 texels at ppu 16 give 24. The
    // position is the sprite's centre in units from the middle of the target, so x = -0.5 lands on
    // column 48 - 24 = 24.
    SpriteRenderer* AddSprite(std::shared_ptr<const Image> img, float ppu, Vec2 at = {}) {
        Object* o = Object::Create("sprite");
        o->transform().position(Vec3(at));
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Make(std::move(img), ppu);
        return sr;
    }
    Engine engine;
    SoftwareTarget target;
    Camera* camera = nullptr;
};

TEST_F(Drawing, SoftEdgedSpriteScaledUpOverTheBackgroundBlendsWithoutADarkRim) {
    const Pixel yellow{255, 215, 40, 255};
    AddSprite(Solid(24, 24, yellow, 6), 24)->transform().localScale({1.5f, 1.5f, 1});  // 72 px on screen
    target.Draw();
    int floor = std::min(150 + 210 + 245, 255 + 215 + 40);
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x)
            ASSERT_GE(Brightness(target.At(x, y)), floor - 6) << "dark pixel at " << x << "," << y;
    // The sprite covers columns 12 to 84 and its rim of 6 texels is 18 pixels wide at this scale,
    // so the centre lies well inside plain yellow.
    Pixel centre = target.At(48, 48);
    EXPECT_NEAR(centre.r, 255, 3);
    EXPECT_NEAR(centre.b, 40, 3);
}

TEST_F(Drawing, SpritesOfOnePictureShareOneTextureAndItGoesWithThePicture) {
    auto shared = std::shared_ptr<const Image>(Solid(8, 8, {255, 0, 0, 255}));
    SpriteRenderer* a = AddSprite(shared, 8, {-0.5f, 0});
    SpriteRenderer* b = AddSprite(shared, 8, {0.5f, 0});
    target.Draw();
    target.Draw();
    // uploads() adds up over time while size() tells how many textures are held now; the two part
    // once a picture goes.
    EXPECT_EQ(target.scene().textures().uploads(), 1u);
    EXPECT_EQ(target.scene().textures().size(), 1u);

    b->sprite = Sprite::Make(Solid(8, 8, {0, 0, 255, 255}), 8);
    target.Draw();
    EXPECT_EQ(target.scene().textures().uploads(), 2u);

    // b has moved to the blue picture, so a's sprite and the local pointer are the red one's last
    // owners in this test. Both must let go before the draw, and the cache must not keep the
    // picture alive itself.
    a->sprite.reset();
    shared.reset();
    target.Draw();  // the red picture is gone: its texture is freed
    EXPECT_EQ(target.scene().textures().size(), 1u);
}

// A window's drawing keeps a picture's pixels only until its texture holds them: a picture read
// from a file is decoded when first drawn and can be decoded again for whoever needs the pixels
// later (a puzzle cutting its figure); one made only to be drawn (a piece) keeps being drawn; any
// other picture made in memory keeps its pixels.
TEST_F(Drawing, AWindowsDrawingGivesUpThePixelsOfWhatItUploadedAndStillDrawsThem) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on side by side out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("yapboz-release-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto write = [&](const std::string& name, const pngtest::Bytes& b) {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before anything loads it.
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
    };
    write("red.png", pngtest::Png(8, 8));
    pngtest::Bytes damaged = pngtest::Png(8, 8);
    // A PNG starts with an 8-byte signature and a 25-byte IHDR chunk and ends with a 12-byte IEND.
    // Filling from byte 40 leaves width and height readable, so LoadPicture still returns a
    // picture.
    std::fill(damaged.begin() + 40, damaged.end() - 12, std::uint8_t{0x55});  // the pixels, not the header
    write("damaged.png", damaged);
    Resources::SetRoot(dir);
    Log::Clear();
    Log::MuteStderr(true);
    target.scene().textures().ReleasePixelsAfterUpload(true);

    const auto red = Resources::LoadPicture("red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->width, 8);
    EXPECT_FALSE(red->hasPixels()) << "nothing drew or cut it yet";
    auto piece = Solid(8, 8, {0, 0, 255, 255});
    // Set before the const pointer is made, since the picture can't be changed through that one.
    piece->drawnOnly = true;
    const auto made = std::shared_ptr<const Image>(piece);
    const auto kept = std::shared_ptr<const Image>(Solid(8, 8, {0, 255, 0, 255}));  // made in memory, for the run
    const auto broken = Resources::LoadPicture("damaged");
    ASSERT_NE(broken, nullptr);
    // Each sprite is 24 pixels wide, and the centres fall on (24, 72), (72, 72), (48, 24) and (24,
    // 24) with rows counted from the bottom, so none covers a pixel that is checked for another.
    AddSprite(red, 16, {-0.5f, 0.5f});
    AddSprite(made, 16, {0.5f, 0.5f});
    AddSprite(broken, 16, {0, -0.5f});
    AddSprite(kept, 16, {-0.5f, -0.5f});
    // The first round uploads and gives up the pixels; the second has to draw from the textures
    // alone.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        target.scene().Invalidate();
        target.Draw();
        EXPECT_EQ(target.At(24, 72).r, 255);
        EXPECT_EQ(target.At(72, 72).b, 255);
        EXPECT_EQ(target.At(48, 24).r, 150) << "the damaged picture draws nothing";
        EXPECT_FALSE(red->hasPixels());
        EXPECT_FALSE(made->hasPixels());
        EXPECT_FALSE(made->empty());
        EXPECT_TRUE(kept->hasPixels()) << "another drawing may still need it";
    }
    // Four pictures over two rounds: the damaged one counts once too and isn't tried again in the
    // second round.
    EXPECT_EQ(target.scene().textures().uploads(), 4u);
    EXPECT_TRUE(Log::Contains("not a picture"));
    EXPECT_TRUE(broken->empty());
    // Whoever needs the pixels again gets them from the file.
    ASSERT_TRUE(red->EnsurePixels());
    EXPECT_EQ(red->at(7, 7)[0], 255);
    // While the picture is held, loading its name again gives the same object, not a second copy.
    EXPECT_EQ(Resources::LoadPicture("red"), red);

    Log::MuteStderr(false);
    Resources::SetRoot("resources");
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(TextureUpload, PicturesGoUpNoLargerThanTheQualityLevelsPicturesWithItsFiltering) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    struct Case {
        int level, side, expected;
    };
    // At level 1 a 1024x512 picture is halved to 512x256, at level 2 it stays whole, and at level
    // 0 a 384-wide one is small enough to stay as it is.
    for (const Case c : {Case{1, 1024, 512}, Case{2, 1024, 1024}, Case{0, 384, 384}}) {
        SCOPED_TRACE(c.level);
        QualitySettings::SetQualityLevel(c.level);
        // Made inside the loop so that it is gone before the renderer, which frees its remaining
        // textures when destroyed.
        TextureCache cache(renderer);
        const auto img = std::shared_ptr<const Image>(Solid(c.side, c.side / 2, {200, 100, 50, 255}));
        int w = 0, h = 0;
        // The cache owns what Get returns, so it isn't destroyed here, unlike the texture Upload
        // returns in the tests below.
        SDL_Texture* tex = cache.Get(img);
        ASSERT_EQ(SDL_QueryTexture(tex, nullptr, nullptr, &w, &h), 0);
        EXPECT_EQ(w, c.expected);
        EXPECT_EQ(h, c.expected / 2);
        SDL_ScaleMode mode{};
        ASSERT_EQ(SDL_GetTextureScaleMode(tex, &mode), 0);
        EXPECT_EQ(mode, c.level == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear) << "the lowest level draws nearest pixels";
    }
    QualitySettings::Reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST(TextureUpload, TransparentTexelsGoToTheGpuWithTheirNeighboursColour) {
    // Copied without blending, the texture's own texels land in the surface as they were uploaded.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        TextureCache cache(renderer);
        auto img = Solid(8, 8, {40, 180, 90, 255}, 2);  // outer ring: transparent black
        SDL_Texture* tex = cache.Upload(*img);
        ASSERT_NE(tex, nullptr);
        // With blending on, texels of alpha 0 would leave the surface unchanged and their colour
        // couldn't be read.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, tex, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        // Texture and surface are both 8x8, so the copy is one to one and the first four bytes are
        // texel (0, 0) in R, G, B, A order.
        const auto* corner = static_cast<const Uint8*>(surface->pixels);
        EXPECT_EQ(corner[3], 0);
        EXPECT_EQ(corner[0], 40);
        EXPECT_EQ(corner[1], 180);
        EXPECT_EQ(corner[2], 90);
        SDL_DestroyTexture(tex);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST(TextureUpload, APictureMarkedBledGoesToTheGpuAsItIs) {
    // A black shadow's clear texels are black on purpose: nothing may be bled into them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        TextureCache cache(renderer);
        Image img = *Solid(8, 8, {40, 180, 90, 255}, 2);
        // 7 is neither the neighbours' 40 nor the 0 of the other clear texels, so bleeding and
        // clearing would both show.
        img.at(0, 0)[0] = 7;  // a clear texel's own colour
        img.bled = true;
        SDL_Texture* tex = cache.Upload(img);
        ASSERT_NE(tex, nullptr);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, tex, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        const auto* corner = static_cast<const Uint8*>(surface->pixels);
        EXPECT_EQ(corner[0], 7);
        EXPECT_EQ(corner[1], 0);
        EXPECT_EQ(corner[2], 0);
        EXPECT_EQ(corner[3], 0);
        SDL_DestroyTexture(tex);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
