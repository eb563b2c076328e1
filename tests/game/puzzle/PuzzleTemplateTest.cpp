/*
 * Builds whole puzzle scenes with BuildPuzzleScene inside a live engine and checks what comes out:
 * the objects and their wiring, the cut pixels, the shadows, the scattered layout, the reuse of a
 * cut, and the way back when there is no picture. A test describes a puzzle with Entry, passes it
 * and a picture to Build, and then inspects the returned PuzzleScene or looks objects up in the
 * engine. Tests that need several scenes call Fresh between builds. The count of cuts outlives the
 * engine, so tests compare it with an earlier reading instead of a fixed number.
 */
#include <cmath>
#include <filesystem>

#include "engine/core/Random.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Text.h"
#include "tests/game/puzzle/PuzzleFixture.h"

using namespace engine;
using namespace yapboz;
using puzzletest::PuzzleTest;

namespace {

// A figure like the pipeline's: opaque in the middle nine tenths, clear around, every pixel its
// own colour so a misplaced piece shows.
std::shared_ptr<const Image> TestFigure(int size = 400) {
    auto img = std::make_shared<Image>(Image::blank(size, size));
    // At the default 400 pixels the border is 20, so rows and columns 20 to 379 are opaque.
    const int m = size / 20;
    for (int y = m; y < size - m; ++y)
        for (int x = m; x < size - m; ++x) {
            std::uint8_t* p = img->at(x, y);
            // Scaling by 255 / size keeps red and green within a byte. At 400 pixels neighbouring
            // columns can share a red value (22 and 23 both give 14); the blue below still differs
            // between them, because it steps by one with every column and row.
            p[0] = static_cast<std::uint8_t>(x * 255 / size);
            p[1] = static_cast<std::uint8_t>(y * 255 / size);
            p[2] = static_cast<std::uint8_t>((x + y) % 256);
            p[3] = 255;
        }
    return img;
}

// The scene name also serves as the figure's name and ends the picture path, so the
// missing-picture test can expect "yok" in the logged path. The category is fixed here; a test
// that needs another one overwrites it afterwards.
PuzzleEntry Entry(const std::string& scene, int columns, int rows, const std::string& next) {
    PuzzleEntry e;
    e.scene = scene;
    e.category = YapbozTurleri::Hayvanlar;
    e.figure = scene;
    e.picture = "Pictures/Figures/" + scene;
    e.columns = columns;
    e.rows = rows;
    e.next = next;
    return e;
}

// Edges in world units with y pointing up, so minY is the lower edge.
struct PieceBox {
    float minX, minY, maxX, maxY;
};
// Takes the object's position as the centre of its sprite and measures the whole picture,
// transparent padding included. A 1 x 1 sprite at (2, 1) gives 1.5, 0.5, 2.5, 1.5.
PieceBox WorldRect(Object* o) {
    auto* sr = o->GetComponent<SpriteRenderer>();
    const Vec2 c = o->transform().position().xy(), s = sr->worldSize();
    return {c.x - s.x / 2, c.y - s.y / 2, c.x + s.x / 2, c.y + s.y / 2};
}

class Template : public PuzzleTest {
protected:
    // A new engine for another scene (the old one goes first: an engine is current while it lives).
    void Fresh() {
        // The reset is a step of its own because assigning from make_unique directly would
        // construct the second engine before destroying the first.
        e.reset();
        e = std::make_unique<Engine>();
        // Templates are registered on an engine, so a new one needs them again before a puzzle is
        // built.
        RegisterPuzzleTemplates(*e);
    }
    // Loads the puzzle as the engine's first scene and hands back what the builder produced. The
    // registered builder refers to this call's locals, so that scene must not be loaded again once
    // Build has returned.
    PuzzleScene Build(const PuzzleEntry& entry, std::shared_ptr<const Image> picture) {
        PuzzleScene built;
        e->RegisterScene(entry.scene, [&] { built = BuildPuzzleScene(entry, picture); });
        e->LoadFirstScene(entry.scene);
        return built;
    }
    // The pipeline's picture when it has been built, else the test figure.
    static std::shared_ptr<const Image> FigureOrTest(const std::string& key) {
        const std::filesystem::path file = std::filesystem::path(YAPBOZ_BUILT_RESOURCES) / "Pictures/Figures" / (key + ".png");
        if (std::filesystem::exists(file)) {
            std::ifstream in(file, std::ios::binary);
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            auto img = std::make_shared<Image>(DecodePicture(bytes));
            // A file that exists but decodes to an empty picture falls through to the test figure
            // as well.
            if (!img->empty()) return img;
        }
        return TestFigure();
    }
};

struct GridCase {
    const char* scene;
    int columns, rows;
    const char* next;
    // Written out instead of computed from the grid, so the expected count does not depend on the
    // same arithmetic as the scene.
    int pieces;
};

// Joins the scene helpers with gtest's parameter interface, which is what gives the TEST_P body
// its GetParam.
class TemplateGrid : public Template, public ::testing::WithParamInterface<GridCase> {};

TEST_P(TemplateGrid, BuildsTheSceneThePuzzlePlayExpects) {
    const GridCase c = GetParam();
    const PuzzleScene s = Build(Entry(c.scene, c.columns, c.rows, c.next), TestFigure());

    Object* cam = e->FindWithTag("MainCamera");
    ASSERT_NE(cam, nullptr);
    // Half the height of the view in world units; the scattering test below works out its screen
    // edges from the same number.
    EXPECT_FLOAT_EQ(cam->GetComponent<Camera>()->orthographicSize, 7.5644445f);
    auto* controller = cam->GetComponent<MainCameraComponents>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->sonraki_sahne, c.next);
    EXPECT_TRUE(controller->yildiz_particle.valid());
    EXPECT_TRUE(LoadTemplate("Prefabs/SnappingSound").valid());

    ASSERT_EQ(static_cast<int>(e->FindAllWithTag("parca").size()), c.pieces);
    auto* opening = e->Find("LevelBaslangic")->GetComponent<LevelBaslangic>();
    ASSERT_EQ(static_cast<int>(opening->parcalar.size()), c.pieces);
    ASSERT_EQ(opening->parca_backs.size(), opening->parcalar.size());
    // Object names count from 1 while the opening's lists count from 0, hence the i - 1 below. The
    // order matters as much as the count: entry i - 1 of both lists has to belong to the same
    // piece.
    for (int i = 1; i <= c.pieces; ++i) {
        SCOPED_TRACE(i);
        Object* piece = e->Find("parca (" + std::to_string(i) + ")");
        Object* back = e->Find("back (" + std::to_string(i) + ")");
        ASSERT_NE(piece, nullptr);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(piece->CompareTag("parca"));
        EXPECT_EQ(opening->parcalar[i - 1].get(), piece);
        EXPECT_EQ(opening->parca_backs[i - 1].get(), back);
        EXPECT_EQ(piece->GetComponent<SpriteRenderer>()->sortingOrder, kPieceLayer);
        ASSERT_GE(piece->childCount(), 1);
        auto* shadow = piece->GetChild(0)->GetComponent<SpriteRenderer>();
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->sortingOrder, kShadowLayer);
        // Drag and snap start switched off, so a piece can neither be moved nor settle while the
        // opening still shows and scatters it.
        EXPECT_FALSE(piece->GetComponent<DragKod>()->enabled());
        EXPECT_FALSE(piece->GetComponent<Yapisma>()->enabled());
        EXPECT_EQ(piece->GetComponent<Yapisma>()->backTransform.get(), back);
        EXPECT_EQ(piece->GetComponent<BoxCollider2D>(), nullptr);  // no presses before scattering
    }
    Object* label = e->Find("hayvan_adi_text");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->GetComponent<RichText>(), nullptr);
    EXPECT_FALSE(label->GetComponent<RichText>()->enabled());
    EXPECT_NE(e->Find("silhouette"), nullptr);
}

// The scene name becomes the last part of the test's name, so it must be unique among these cases
// and hold characters gtest accepts there.
INSTANTIATE_TEST_SUITE_P(Development, TemplateGrid,
                         ::testing::Values(GridCase{"fil", 2, 2, "kedi", 4}, GridCase{"kedi", 3, 2, "aslan", 6},
                                           GridCase{"aslan", 3, 3, "", 9}),
                         [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.scene); });

// Assembled, the pieces are the picture laid on its sticker, pixel for pixel, with no hole.
TEST_F(Template, AssembledPiecesHoldTheStickeredPicturesPixelsAndLeaveNoneUncovered) {
    const auto figure = TestFigure();
    const PuzzleScene s = Build(Entry("aslan", 3, 3, ""), figure);
    const auto picture = std::make_shared<const Image>(MakeStickered(*figure));
    ASSERT_EQ(s.pieces.size(), 9u);
    // One cell per picture pixel, stored row by row; the cast makes the product a size_t before it
    // can overflow an int.
    std::vector<int> covered(static_cast<std::size_t>(picture->width) * picture->height, 0);
    for (std::size_t i = 0; i < s.pieces.size(); ++i) {
        SCOPED_TRACE(s.pieces[i]->name());
        const Image& img = *s.pieces[i]->GetComponent<SpriteRenderer>()->sprite->image;
        // Where the piece's picture lands in the figure once it stands on its place marker.
        const Vec2 at = s.backs[i]->transform().position().xy() - s.figureCentre;
        // Turns the centre offset in world units into the left and top pixel of the piece's
        // picture. With a 400 pixel picture, a 100 pixel piece and an offset of 60 pixels right
        // and up, ox is 60 + 200 - 50 = 210 and oy is 200 - 60 - 50 = 90. The y term is subtracted
        // because image rows run downwards while world y runs upwards.
        const float ox = at.x * s.pixelsPerUnit + picture->width / 2.0f - img.width / 2.0f;
        const float oy = picture->height / 2.0f - at.y * s.pixelsPerUnit - img.height / 2.0f;
        ASSERT_NEAR(ox, std::round(ox), 0.01f);  // whole pixels: no blur and no seam
        ASSERT_NEAR(oy, std::round(oy), 0.01f);
        const int x0 = static_cast<int>(std::round(ox)), y0 = static_cast<int>(std::round(oy));
        int wrong = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const std::uint8_t* p = img.at(x, y);
                // Clear pixels are the part of the piece's rectangle outside its outline; they
                // neither have to match the picture nor cover it.
                if (p[3] == 0) continue;
                const int fx = x0 + x, fy = y0 + y;
                ASSERT_TRUE(fx >= 0 && fy >= 0 && fx < picture->width && fy < picture->height);
                const std::uint8_t* f = picture->at(fx, fy);
                // Mismatches are summed and checked once per piece, so a misplaced piece gives one
                // failure instead of thousands.
                wrong += p[0] != f[0] || p[1] != f[1] || p[2] != f[2] || p[3] != f[3];
                // A mark, not a count: two pieces may both hold a pixel along their common edge,
                // as long as both match the picture there.
                covered[static_cast<std::size_t>(fy) * picture->width + fx] = 1;
            }
        EXPECT_EQ(wrong, 0);
    }
    // Any alpha above zero counts, so the soft edge of the sticker has to be covered too.
    int holes = 0;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x)
            holes += picture->at(x, y)[3] > 0 && !covered[static_cast<std::size_t>(y) * picture->width + x];
    EXPECT_EQ(holes, 0);
}

TEST_F(Template, EachShadowLiesUnderItsPieceFallingDownAndRight) {
    const PuzzleScene s = Build(Entry("kedi", 3, 2, "aslan"), TestFigure());
    for (Object* piece : s.pieces) {
        SCOPED_TRACE(piece->name());
        const PieceBox p = WorldRect(piece);
        const PieceBox sh = WorldRect(piece->GetChild(0));
        // One picture pixel in world units, the slack for rounding the shadow's picture to whole
        // pixels.
        const float px = 1.0f / s.pixelsPerUnit;
        // Padded by its blur, the shadow reaches past the piece on every side but the light's.
        EXPECT_LT(sh.minX, p.minX + 0.07f + px);
        // The shadow is shifted 0.07 right and 0.11 down. For a piece whose right edge is at 2.0,
        // the shadow must reach past 2.07 less one pixel, which it does only if its padding is not
        // negative.
        EXPECT_GT(sh.maxX, p.maxX + 0.07f - px);
        EXPECT_LT(sh.minY, p.minY - 0.11f + px);
        EXPECT_GT(sh.maxY, p.maxY - 0.11f - px);
        // The padded edges alone could pass with a shadow centred under the piece, so the
        // direction of the shift is checked separately.
        const Vec2 drop = piece->GetChild(0)->transform().position().xy() - piece->transform().position().xy();
        EXPECT_GT(drop.x, 0.0f);
        EXPECT_LT(drop.y, 0.0f);
    }
}

TEST_F(Template, ScatteredPiecesLieApartInsideTheScreenAndBeyondSnappingReach) {
    struct Screenful {
        int width, height;
    };
    for (const Screenful screen : {Screenful{1024, 768}, Screenful{1920, 1080}, Screenful{2560, 1080}}) {
        for (const GridCase c : {GridCase{"fil", 2, 2, "kedi", 4}, GridCase{"kedi", 3, 2, "aslan", 6}, GridCase{"aslan", 3, 3, "", 9}}) {
            SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(screen.width) + "x" + std::to_string(screen.height));
            Fresh();
            // Set before Build, because the scattered positions are read as soon as Build returns,
            // without running a frame.
            Screen::SetSize(screen.width, screen.height);
            const PuzzleScene s = Build(Entry(c.scene, c.columns, c.rows, c.next), FigureOrTest(c.scene));
            ASSERT_GT(s.pieces.size(), 0u);
            // The view is 15.13 units high; 40 of its 1080 reference pixels are 0.56 units.
            const float halfH = 7.5644445f, halfW = halfH * screen.width / screen.height, margin = 0.5603f - 1e-3f;
            std::vector<PieceBox> rects;
            float widest = 0;
            for (std::size_t i = 0; i < s.pieces.size(); ++i) {
                const PieceBox r = WorldRect(s.pieces[i]);
                EXPECT_GE(r.minX, -halfW + margin) << i;
                EXPECT_LE(r.maxX, halfW - margin) << i;
                EXPECT_GE(r.minY, -halfH + margin) << i;
                EXPECT_LE(r.maxY, halfH - margin) << i;
                // The farthest any piece reaches from the middle of the screen, to the left or to
                // the right.
                widest = std::max({widest, -r.minX, r.maxX});
                // A piece that started within snapping distance of its own marker could settle
                // without having been carried there.
                const float fromPlace = (s.pieces[i]->transform().position() - s.backs[i]->transform().position()).magnitude();
                EXPECT_GT(fromPlace, s.controller->yapisma_distance) << i;
                rects.push_back(r);
            }
            for (std::size_t i = 0; i < rects.size(); ++i)
                for (std::size_t j = i + 1; j < rects.size(); ++j) {
                    // Two upright boxes are apart when one ends before the other begins on at
                    // least one axis. Touching edges pass, with 0.001 of slack for float rounding.
                    const bool apart = rects[i].maxX <= rects[j].minX + 1e-3f || rects[j].maxX <= rects[i].minX + 1e-3f ||
                                       rects[i].maxY <= rects[j].minY + 1e-3f || rects[j].maxY <= rects[i].minY + 1e-3f;
                    EXPECT_TRUE(apart) << i + 1 << " and " << j + 1;
                }
            // On 21:9 the pieces use the width a 4:3 screen does not have (half width 10.09).
            if (screen.width > 2 * screen.height) {
                // Of the three screens, 2560 x 1080 alone gets here (2560 > 2160). Its half width
                // is about 17.9, so passing 10.09 shows that the extra room is used.
                EXPECT_GT(widest, 10.09f);
            }
        }
    }
    // The screen size is not part of the engine that TearDown destroys, so it is put back by hand
    // for the tests that follow.
    Screen::SetSize(1280, 720);
}

TEST_F(Template, APuzzleIsCutTheSameWayEveryTimeAndLaidOutByTheRunsSeed) {
    // Builds one puzzle and flattens it to numbers, so results can be compared after their engine
    // is gone. Piece sizes stand for the cut; positions are added on request, which lets the cut
    // be compared apart from the layout.
    auto layout = [this](const std::string& scene, std::uint64_t seed, bool positions) {
        Fresh();
        // Seeded right before the build, so nothing done earlier in the test can use up random
        // numbers first.
        engine::Random::Seed(seed);
        const PuzzleScene s = Build(Entry(scene, 3, 3, ""), TestFigure());
        std::vector<float> out;
        for (Object* p : s.pieces) {
            const Vec3 at = p->transform().position();
            const Vec2 size = p->GetComponent<SpriteRenderer>()->worldSize();
            out.insert(out.end(), {size.x, size.y});
            if (positions) out.insert(out.end(), {at.x, at.y});
        }
        return out;
    };
    // Exact float equality is meant: the same seed has to repeat the same arithmetic.
    EXPECT_EQ(layout("aslan", 1, true), layout("aslan", 1, true));
    EXPECT_NE(layout("aslan", 1, true), layout("aslan", 2, true)) << "another run, another layout";
    EXPECT_EQ(layout("aslan", 1, false), layout("aslan", 2, false)) << "the same pieces";
    EXPECT_NE(layout("aslan", 1, false), layout("kaplan", 1, false));
    // The pieces are cut with 32-bit FNV-1a of the name, so every platform cuts the same ones:
    // the published test vectors of that hash.
    EXPECT_EQ(PuzzleSeed(""), 0x811c9dc5u);
    EXPECT_EQ(PuzzleSeed("a"), 0xe40c292cu);
    EXPECT_EQ(PuzzleSeed("foobar"), 0xbf9cf968u);
}

TEST_F(Template, AMissingPictureIsLoggedAndTakesTheChildBackToTheCategoryPageElseHome) {
    struct Case {
        const char* name;
        std::vector<std::string> pages;  // registered besides the puzzle
        YapbozTurleri category;
        std::string landsOn;
    };
    // The third case registers the animals' page but asks for another category, so a page that
    // merely exists must not be taken. In the last case there is nowhere to go and the puzzle's
    // own scene stays active.
    const Case cases[] = {
        {"category page", {"anasayfa", "hayvanlaranasayfa"}, YapbozTurleri::Hayvanlar, "hayvanlaranasayfa"},
        {"no such page", {"anasayfa"}, YapbozTurleri::Hayvanlar, "anasayfa"},
        {"unreachable category", {"anasayfa", "hayvanlaranasayfa"}, YapbozTurleri::Masallar, "anasayfa"},
        {"no page at all", {}, YapbozTurleri::Hayvanlar, "yok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Log::Clear();
        for (const auto& page : c.pages) e->RegisterScene(page, [] { Object::Create("page"); });
        PuzzleEntry entry = Entry("yok", 2, 2, "");
        entry.category = c.category;
        Log::MuteStderr(true);
        const PuzzleScene s = Build(entry, nullptr);
        // The change of scene needs frames to take effect before the active scene is read.
        Frames(3);
        Log::MuteStderr(false);
        EXPECT_TRUE(Log::Contains("puzzle yok: no picture at 'Pictures/Figures/yok'"));
        EXPECT_EQ(s.pieces.size(), 0u);
        EXPECT_EQ(s.controller, nullptr) << "nothing to finish, so no completion either";
        EXPECT_EQ(e->activeScene().name, c.landsOn);
        if (c.pages.empty()) EXPECT_TRUE(Log::Contains("no page is there to go back to"));
        else EXPECT_TRUE(Log::Contains("puzzle yok: cannot be played; back to \"" + c.landsOn + "\""));
    }
}

TEST_F(Template, CatalogueScenesAreRegisteredAndPlayable) {
    if (!std::filesystem::exists(std::filesystem::path(YAPBOZ_BUILT_RESOURCES) / "Pictures/Figures/fil.png"))
        GTEST_SKIP() << "the figure pictures have not been built";
    // The fixture's own root is a temporary folder holding just the snap sound. TearDown puts the
    // earlier root back, so this test need not.
    Resources::SetRoot(YAPBOZ_BUILT_RESOURCES);
    RegisterPuzzleScenes(*e);
    ASSERT_TRUE(e->CanBeLoaded("kedi"));
    e->LoadFirstScene("kedi");
    Frame();
    auto* controller = MainCameraController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->ParcaSayisi(), 4);
    EXPECT_EQ(MainCameraComponents::SonrakiSahne(), "kopek");
    Object* piece = e->Find("parca (1)");
    // The pointer box is added when scattering ends, so its arrival marks a piece as playable. The
    // limit of 600 frames is ten seconds of game time.
    ASSERT_TRUE(FramesUntil([&] { return piece->GetComponent<BoxCollider2D>() != nullptr; }, 600));
}

}  // namespace

namespace {

// The pictures of every piece, shadow and silhouette sprite of the scene now loaded.
std::vector<const Image*> ScenePictures(Engine& e) {
    // Lists addresses, not pixels, so two equal lists mean the very same picture objects. Each
    // piece is followed by its children's sprites and the silhouette comes last; the comparison
    // relies on that order staying the same between builds.
    std::vector<const Image*> out;
    for (Object* piece : e.FindAllWithTag("parca")) {
        out.push_back(piece->GetComponent<SpriteRenderer>()->sprite->image.get());
        for (Object* child : piece->children())
            if (auto* sr = child->GetComponent<SpriteRenderer>()) out.push_back(sr->sprite->image.get());
    }
    out.push_back(e.Find("silhouette")->GetComponent<SpriteRenderer>()->sprite->image.get());
    return out;
}

TEST_F(Template, OpeningThePuzzleAgainReusesItsCutAndAnotherGridCutsAnew) {
    const auto picture = TestFigure(200);
    Build(Entry("kedi", 3, 3, ""), picture);
    // Earlier tests in the same process may have cut puzzles already, so this reading is the
    // baseline for the counts below.
    const int cuts = PuzzleCutsMade();
    const std::vector<const Image*> first = ScenePictures(*e);
    // Nine pieces, nine shadows and one silhouette make 19.
    ASSERT_EQ(first.size(), 9u * 2 + 1);

    Fresh();
    Build(Entry("kedi", 3, 3, ""), picture);
    EXPECT_EQ(PuzzleCutsMade(), cuts);
    EXPECT_EQ(ScenePictures(*e), first);  // the very same pictures, so their textures stay too

    // Another grid, another seed (scene name) or another picture is another cut.
    Fresh();
    Build(Entry("kedi", 2, 2, ""), picture);
    EXPECT_EQ(PuzzleCutsMade(), cuts + 1);
    EXPECT_EQ(e->FindAllWithTag("parca").size(), 4u);
    Fresh();
    Build(Entry("kopek", 2, 2, ""), picture);
    EXPECT_EQ(PuzzleCutsMade(), cuts + 2);
    Fresh();
    // This figure has the same size and pixels as the first but is a new Image object, and that
    // alone makes it another picture for the cut.
    Build(Entry("kopek", 2, 2, ""), TestFigure(200));
    EXPECT_EQ(PuzzleCutsMade(), cuts + 3);
}

TEST_F(Template, AnotherQualityLevelOfTheSamePictureSizeCutsAnew) {
    // Levels 2 and 3 both cut the full-size picture, but a parent who picks the higher one in the
    // settings gets the softer shadows on the next open, not the last cut's.
    const auto picture = TestFigure(1000);
    // Looks the piece up through e at the time of the call, so it also works after Fresh. It
    // returns 0 when there is no shadow, which the ASSERT_GT below turns into a failure.
    auto shadowWidth = [&] {
        for (Object* child : e->Find("parca (1)")->children())
            if (child->name() == "golge") return child->GetComponent<SpriteRenderer>()->sprite->image->width;
        return 0;
    };
    // Resets the level on leaving the test, even when a failed ASSERT returns early; the fixture's
    // TearDown does not touch the quality level.
    struct LevelBack {
        ~LevelBack() { QualitySettings::Reset(); }
    } levelBack;
    QualitySettings::SetQualityLevel(2);
    Build(Entry("kedi", 3, 3, ""), picture);
    const int cuts = PuzzleCutsMade();
    const int width = shadowWidth();
    ASSERT_GT(width, 0);
    QualitySettings::SetQualityLevel(3);
    Fresh();
    Build(Entry("kedi", 3, 3, ""), picture);
    EXPECT_EQ(PuzzleCutsMade(), cuts + 1);
    EXPECT_GT(shadowWidth(), width) << "the wider blur pads the shadow more";
}

}  // namespace
