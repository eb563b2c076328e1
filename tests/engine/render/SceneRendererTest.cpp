/*
 * Builds small scenes out of engine objects, draws them into a 100x100 picture in memory and
 * checks the pixels that come out, along with the renderer's own counters. The drawing tests share
 * a fixture that owns the engine, the target and the main camera; a test changes components, calls
 * Draw and reads the target back. Draw compares with the frame before it, so the calls within a
 * test depend on their order. The burst tests need no target: they step the engine's clock and
 * read the particles directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/render/SoftwareTarget.h"

using namespace engine;
using enginetest::Pixel;
using enginetest::Solid;
using enginetest::SoftwareTarget;

namespace {
const Pixel kRed{255, 0, 0, 255};
const Pixel kBlue{0, 0, 255, 255};
const Pixel kGreen{0, 255, 0, 255};
const Pixel kWhite{255, 255, 255, 255};

bool Near(Pixel a, Pixel b, int tolerance = 12) {
    // Alpha is left out of the comparison. The tolerance is per channel and absorbs rounding in
    // blending and filtering.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// 100x100 pixels, 50 per world unit, white background.
class Render : public ::testing::Test {
protected:
    // The members are already built when this body runs, so an engine exists before the camera
    // object is created. An orthographic size of 1 is half the view's height: 2 world units over
    // 100 pixels gives the 50 pixels per unit that the expected positions rest on.
    Render() : target(100, 100) {
        // Labels draw with the game's own fonts, which only the built resources hold.
        savedRoot = Resources::root();
        Resources::SetRoot(YAPBOZ_BUILT_RESOURCES);
        Object* cam = Object::Create("Main Camera");
        cam->tag("MainCamera");
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 1;
        camera->backgroundColor = {1, 1, 1, 1};
    }
    // The resource root is shared by the whole process, so it is put back for the tests that
    // follow.
    ~Render() override { Resources::SetRoot(savedRoot); }
    std::filesystem::path savedRoot;
    // A one-unit square sprite.
    SpriteRenderer* Square(std::shared_ptr<const Image> img, Vec2 at, int order = 0, Object* parent = nullptr) {
        Object* o = Object::Create("square", parent);
        o->transform().localPosition(Vec3(at));
        auto* sr = o->AddComponent<SpriteRenderer>();
        const float width = static_cast<float>(img->width);  // before the move: argument order is unspecified
        // The picture's width serves as its pixels per unit, which makes any square picture one
        // unit wide: 4 pixels at 4 per unit cover 50 screen pixels.
        sr->sprite = Sprite::Make(std::move(img), width);
        sr->sortingOrder = order;
        return sr;
    }
    // A picture whose left half is red and right half blue.
    static std::shared_ptr<Image> Halves() {
        auto img = Solid(10, 10, kRed);
        for (int y = 0; y < 10; ++y)
            for (int x = 5; x < 10; ++x) {
                // Swapping the red and blue bytes is enough, since green is already 0 and alpha
                // 255 from the fill.
                img->at(x, y)[0] = 0;
                img->at(x, y)[2] = 255;
            }
        return img;
    }
    Object* OverlayCanvas() {
        Object* o = Object::Create("canvas");
        o->AddComponent<Canvas>();
        return o;
    }
    // A UI element in canvas units (1080 of them span the 100 pixel height).
    Object* Element(Object* parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size) {
        Object* o = Object::Create("element", parent);
        o->AddComponent<RectTransform>()->Set(aMin, aMax, pivot, pos, size);
        return o;
    }

    // Declared before the target, so it is destroyed after it and the scene renderer goes away
    // while the engine still exists.
    Engine engine;
    SoftwareTarget target;
    Camera* camera = nullptr;
};

TEST_F(Render, BackgroundIsTheMainCamerasColour) {
    camera->backgroundColor = {0, 1, 0, 1};
    target.Draw();
    EXPECT_EQ(target.Count(kGreen, 2), 100 * 100);
}

TEST_F(Render, AFrameThatLooksLikeTheLastIsNotDrawnAgain) {
    SpriteRenderer* square = Square(Solid(4, 4, kRed), {0, 0});
    Object* canvas = OverlayCanvas();
    auto* label = Element(canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<Text>();
    label->text("1");
    EXPECT_TRUE(target.Draw()) << "the first frame";
    // Nothing changed since the call above, so the frame is recognised as the same and skipped.
    EXPECT_FALSE(target.Draw());
    EXPECT_FALSE(target.scene().stats().drawn);

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes pile up on one scene, so their order matters. Hiding the sprite comes last,
    // because moving or recolouring a hidden sprite would leave the screen as it was.
    const Change changes[] = {
        {"a sprite moves", [&] { square->transform().localPosition({0.1f, 0, 0}); }},
        {"a sprite's colour", [&] { square->color = {1, 1, 1, 0.5f}; }},
        {"a new picture", [&] { square->sprite = Sprite::Make(Solid(4, 4, kBlue), 4); }},
        {"a label's text", [&] { label->text("2"); }},
        {"the background", [&] { camera->backgroundColor = {0, 1, 0, 1}; }},
        {"a sprite hidden", [&] { square->gameObject().SetActive(false); }},
    };
    for (const Change& c : changes) {
        c.make();
        EXPECT_TRUE(target.Draw()) << c.what;
        // The second draw shows that a change costs one frame and that the new state has become
        // the one compared against.
        EXPECT_FALSE(target.Draw()) << c.what << ", then nothing";
    }
    // A target painted over by something else is drawn again once invalidated.
    target.Smudge();
    // Smudge writes straight to the surface while the scene stays the same, so without this call
    // Draw would find nothing new and leave the paint there.
    target.scene().Invalidate();
    EXPECT_TRUE(target.Draw());
    EXPECT_EQ(target.Count(Pixel{1, 2, 3, 255}, 0), 0);
}

// Red covers pixels 25 to 75 across, and blue, centred at pixel 60, covers 35 to 85. They overlap
// at 50, where the higher order decides, while 80 belongs to blue alone. Green then shares red's
// place and order, so only its later creation can put it on top.
TEST_F(Render, HigherSortingOrderDrawsOnTopAndTiesGoToTheLaterObject) {
    Square(Solid(4, 4, kRed), {0, 0}, 1);
    Square(Solid(4, 4, kBlue), {0.2f, 0}, 0);
    target.Draw();
    EXPECT_TRUE(Near(target.At(50, 50), kRed));
    EXPECT_TRUE(Near(target.At(80, 50), kBlue));

    Square(Solid(4, 4, kGreen), {0, 0}, 1);
    target.Draw();
    EXPECT_TRUE(Near(target.At(50, 50), kGreen));
}

struct MirrorCase {
    const char* name;
    bool flipX;
    float scaleX;
    bool leftIsRed;
};

// The fixture is already a testing::Test, so just the parameter interface is added; TestWithParam
// would bring in a second Test base.
class Mirroring : public Render, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(Mirroring, FlipXAndNegativeScaleMirrorThePicture) {
    SpriteRenderer* sr = Square(Halves(), {0, 0});
    sr->flipX = GetParam().flipX;
    sr->transform().localScale({GetParam().scaleX, 1, 1});
    target.Draw();
    // The sprite spans pixels 25 to 75, so 35 and 65 lie well inside its two halves, away from the
    // seam at 50. With both a flip and a negative scale, the two mirrorings cancel.
    EXPECT_TRUE(Near(target.At(35, 50), GetParam().leftIsRed ? kRed : kBlue));
    EXPECT_TRUE(Near(target.At(65, 50), GetParam().leftIsRed ? kBlue : kRed));
}

INSTANTIATE_TEST_SUITE_P(Sprites, Mirroring,
                         ::testing::Values(MirrorCase{"AsDrawn", false, 1, true}, MirrorCase{"FlipX", true, 1, false},
                                           MirrorCase{"NegativeScale", false, -1, false},
                                           MirrorCase{"Both", true, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Render, ChildrenFollowTheirParentsPositionRotationAndScale) {
    // Scale applies first, then rotation, then position: the child's (2, 0) becomes (1, 0), turns
    // to (0, 1) and lands at (-0.5, 0.5).
    Object* parent = Object::Create("parent");
    parent->transform().localPosition({-0.5f, -0.5f, 0});
    parent->transform().localRotation(90);
    parent->transform().localScale({0.5f, 0.5f, 1});
    Square(Solid(4, 4, kRed), {2, 0}, 0, parent);  // 2 units along the parent's x: up, halved
    target.Draw();
    // Centre at world (-0.5, 0.5): pixel (25, 75); half a unit wide: 25 pixels.
    EXPECT_TRUE(Near(target.At(25, 75), kRed));
    // The square reaches 12.5 pixels from its centre, so 10 away on both axes is still red and 15
    // away is background.
    EXPECT_TRUE(Near(target.At(25 - 10, 75 + 10), kRed));
    EXPECT_TRUE(Near(target.At(25 - 15, 75), kWhite));
    EXPECT_NEAR(target.Count(kRed), 25 * 25, 60);
}

TEST_F(Render, PressedButtonShrinksAndDisabledButtonIsGreyedOut) {
    Object* b = Element(OverlayCanvas(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {540, 540});  // 50 px
    b->AddComponent<UIImage>()->color = {1, 0, 0, 1};
    auto* button = b->AddComponent<Button>();
    target.Draw();
    int normal = target.Count(kRed);
    EXPECT_NEAR(normal, 50 * 50, 110);

    button->OnMouseDown();
    target.Draw();
    // Pressing scales both sides by 0.92, so the area falls to about 0.85 of normal: roughly 2116
    // of 2500 pixels.
    EXPECT_NEAR(target.Count(kRed), normal * 0.92 * 0.92, 120);
    // Released first, so the disabled look is measured without the pressed one.
    button->OnMouseUp();

    button->interactable = false;
    target.Draw();
    EXPECT_EQ(target.Count(kRed), 0);
    Pixel grey = target.At(50, 50);
    EXPECT_LT(grey.r, 240);
    EXPECT_GT(grey.g, 60) << "faded toward the background";
}

TEST_F(Render, ProgressBarFillsItsImageFromTheLeft) {
    Object* bar = Element(OverlayCanvas(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    Object* fill = Element(bar, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* image = fill->AddComponent<UIImage>();
    image->color = {1, 0, 0, 1};
    auto* progress = bar->AddComponent<ProgressBar>();
    progress->fillImage = image;
    progress->value(0.3f);
    target.Draw();
    // A value of 0.3 fills the first 30 of 100 columns: 25 is inside and 35 outside.
    EXPECT_TRUE(Near(target.At(25, 50), kRed));
    EXPECT_TRUE(Near(target.At(35, 50), kWhite));
    EXPECT_NEAR(target.Count(kRed), 30 * 100, 150);
    // Values above 1 are clamped when set, so 7 reads back as 1.
    progress->value(7);
    EXPECT_EQ(progress->value(), 1);
}

TEST_F(Render, LabelsAreRenderedOnceAndAgainOnlyWhenTheyChange) {
    Object* o = Element(OverlayCanvas(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* label = o->AddComponent<Text>();
    label->text("Aferin");
    label->fontSize = 200;
    target.Draw();
    EXPECT_EQ(target.scene().stats().textRenders, 1);
    // No colour was set on the label, so this dark grey is its default ink.
    EXPECT_GT(target.Count({26, 26, 26, 255}, 30), 20) << "the label's ink shows";
    target.Draw();
    EXPECT_EQ(target.scene().stats().textRenders, 0);
    label->text("Aferin!");
    target.Draw();
    EXPECT_EQ(target.scene().stats().textRenders, 1);
    label->color = {1, 0, 0, 1};
    target.Draw();
    EXPECT_EQ(target.scene().stats().textRenders, 1);
    // Three different renderings have been made by now, yet one entry remains: a changed label
    // replaces its old picture instead of adding another.
    EXPECT_EQ(target.scene().cachedLabels(), 1u);

    Destroy(o);
    // The frame lets the engine finish the destruction; the draw after it then drops the picture
    // of the label that is gone.
    engine.Frame(1 / 60.0f);
    target.Draw();
    EXPECT_EQ(target.scene().cachedLabels(), 0u);
}

TEST_F(Render, ParticlesAreDrawnAfterTheSprites) {
    // An order of 100 would beat any ordinary sprite here, so red at the centre shows that
    // particles ignore sorting orders.
    Square(Solid(4, 4, kBlue), {0, 0}, 100);
    Object* o = Object::Create("burst");
    auto* burst = o->AddComponent<ParticleBurst>();
    burst->count = 1;
    // With no speed and no gravity the particle stays at the origin, and at half a unit wide it
    // covers the 25 pixels around the centre.
    burst->speedMin = burst->speedMax = 0;
    burst->gravity = {0, 0};
    burst->sizeStart = burst->sizeEnd = 0.5f;
    burst->colors = {{1, 0, 0, 1}};
    burst->Play();
    target.Draw();
    EXPECT_TRUE(Near(target.At(50, 50), kRed));
    EXPECT_EQ(target.scene().stats().particles, 1);
}

// Bursts run in Update, so they behave the same headless.
class Bursts : public ::testing::Test {
protected:
    // Equal minimum and maximum values and a spread of 0 take the chance out: the five particles
    // leave straight up at 3 units per second and live exactly one second. Play is not called, as
    // the burst starts by itself in its first frame.
    ParticleBurst* Make(BurstEnd end) {
        Object* o = Object::Create("burst");
        auto* b = o->AddComponent<ParticleBurst>();
        b->count = 5;
        b->speedMin = b->speedMax = 3;
        b->direction = 90;
        b->spread = 0;
        b->gravity = {0, -10};
        b->lifeMin = b->lifeMax = 1;
        b->whenDone = end;
        return b;
    }
    Engine engine;
};

TEST_F(Bursts, ParticlesFlyUnderGravityAndFadeOverTheirLife) {
    ParticleBurst* b = Make(BurstEnd::Keep);
    engine.RunFrames(1);  // thrown out in its first frame
    ASSERT_EQ(b->particles().size(), 5u);
    engine.RunSeconds(0.5);
    const auto& p = b->particles().front();
    // Height after half a second is 3 * 0.5 - 0.5 * 10 * 0.25 = 0.25. The tolerance leaves room
    // for motion computed in frame steps.
    EXPECT_NEAR(p.position.y, 3 * 0.5f - 0.5f * 10 * 0.25f, 0.1f);
    EXPECT_NEAR(p.position.x, 0, 1e-4f);
    // Still opaque at half its life and about half clear at three quarters, so the fade takes up
    // the second half of the life.
    EXPECT_NEAR(b->ColorOf(p).a, 1.0f, 0.05f);
    engine.RunSeconds(0.25);
    EXPECT_NEAR(b->ColorOf(b->particles().front()).a, 0.5f, 0.1f);
    EXPECT_LT(b->SizeOf(b->particles().front()), b->sizeStart);
}

TEST_F(Bursts, AFinishedBurstRemovesItselfAsConfigured) {
    Make(BurstEnd::DestroyObject);
    // A little longer than the one-second life, so the particles have died and the end action has
    // run.
    engine.RunSeconds(1.1);
    EXPECT_EQ(engine.Find("burst"), nullptr);

    ParticleBurst* component = Make(BurstEnd::DestroyComponent);
    engine.RunSeconds(1.1);
    ASSERT_NE(engine.Find("burst"), nullptr);
    EXPECT_EQ(engine.Find("burst")->GetComponent<ParticleBurst>(), nullptr);
    (void)component;

    // The object from the case above has lost its burst but kept its name, and Find could return
    // it in place of the new one.
    Destroy(engine.Find("burst"));
    ParticleBurst* kept = Make(BurstEnd::Keep);
    engine.RunSeconds(1.1);
    EXPECT_EQ(engine.Find("burst")->GetComponent<ParticleBurst>(), kept);
    EXPECT_FALSE(kept->isPlaying());
}

}  // namespace

namespace {

TEST_F(Render, APictureBesideTheScreenIsNeitherUploadedNorDrawnUntilItComesIntoView) {
    // Half a unit wide on each side of the screen's right edge (x = 1), and wholly beyond it.
    Square(Solid(4, 4, kRed), {1.4f, 0});
    SpriteRenderer* beyond = Square(Solid(4, 4, kBlue), {1.6f, 0.5f});
    // A page's buttons past the right edge, as on a strip of pages: one beyond, one half in.
    Object* canvas = OverlayCanvas();
    // Anchored to the right edge with its pivot on its own left side, it starts 20 canvas units
    // past the screen.
    auto* offPage = Element(canvas, {1, 0}, {1, 0}, {0, 0}, {20, 0}, {300, 300})->AddComponent<UIImage>();
    offPage->sprite = Sprite::Make(Solid(4, 4, kGreen), 4);
    // Its pivot is at the middle of its width, so 100 of its 200 units, about 9 pixels, are on
    // screen.
    auto* halfIn = Element(canvas, {1, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {200, 200})->AddComponent<UIImage>();
    halfIn->sprite = Sprite::Make(Solid(4, 4, kRed), 4);

    ASSERT_TRUE(target.Draw());
    EXPECT_EQ(target.scene().textures().uploads(), 2u) << "the two that show a pixel";
    EXPECT_GT(target.Count(kRed), 0);
    EXPECT_EQ(target.Count(kBlue), 0);
    EXPECT_EQ(target.Count(kGreen), 0);

    // Moving about out of view changes nothing on screen: no frame is drawn.
    beyond->transform().localPosition({3, 0.5f, 0});
    EXPECT_FALSE(target.Draw());

    // Into view: uploaded and drawn in the frame it first shows.
    beyond->transform().localPosition({0, 0.5f, 0});
    // Moving the pivot to the image's right side brings it wholly inside, flush with the edge.
    offPage->GetComponent<RectTransform>()->Set({1, 0}, {1, 0}, {1, 0}, {0, 0}, {300, 300});
    ASSERT_TRUE(target.Draw());
    // The counter runs on across frames: two earlier uploads plus the two newly visible pictures.
    // The red ones are not uploaded again.
    EXPECT_EQ(target.scene().textures().uploads(), 4u);
    EXPECT_GT(target.Count(kBlue), 0);
    EXPECT_GT(target.Count(kGreen), 0);
}

}  // namespace
