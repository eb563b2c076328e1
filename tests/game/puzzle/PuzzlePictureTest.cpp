// Which picture a puzzle is cut from: at the quality levels of 512 px pictures the figure's
// 512 px copy, read as it is; at the higher levels the 1024 px figure; and whenever the copy is
// missing, damaged or of another size, the figure halved, as if there were no copy at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/platform/QualitySettings.h"
#include "game/catalogue/Catalogue.h"
#include "tests/engine/io/PngWriter.h"
#include "tests/game/puzzle/PuzzleFixture.h"

using namespace engine;
using namespace yapboz;
using puzzletest::PuzzleTest;

namespace {

constexpr const char* kFigure = "Pictures/Figures/kedi";
constexpr const char* kCopy = "Pictures/Figures512/kedi";

// A side x side picture like the pipeline's: one colour over the middle nine tenths, clear around.
// Made a row at a time: pixel by pixel, the sanitizer build's unoptimised test code takes seconds.
pngtest::Bytes FigurePng(int side, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const int m = side / 20;
    const std::size_t stride = static_cast<std::size_t>(side) * 4;
    pngtest::Bytes clear(stride), middle(stride);
    for (int x = 0; x < side; ++x) {
        const std::uint8_t pixel[4] = {r, g, b, 0};
        std::copy(pixel, pixel + 4, clear.begin() + 4 * x);
        std::copy(pixel, pixel + 4, middle.begin() + 4 * x);
        if (x >= m && x < side - m) middle[4 * static_cast<std::size_t>(x) + 3] = 255;
    }
    pngtest::Bytes rows;
    rows.reserve(stride * static_cast<std::size_t>(side));
    for (int y = 0; y < side; ++y) {
        const pngtest::Bytes& row = y >= m && y < side - m ? middle : clear;
        rows.insert(rows.end(), row.begin(), row.end());
    }
    return pngtest::Encode(static_cast<std::uint32_t>(side), static_cast<std::uint32_t>(side), 6, rows);
}

// The colour at the picture's centre: red for the figure (halved or not), blue for the copy.
std::string CentreColour(const Image& img) {
    if (!img.EnsurePixels()) return "none";
    const std::uint8_t* p = img.at(img.width / 2, img.height / 2);
    return p[0] == 255 && p[2] == 0 ? "red" : p[2] == 255 && p[0] == 0 ? "blue" : "other";
}

class PuzzlePictureTest : public PuzzleTest {
protected:
    void TearDown() override {
        QualitySettings::Reset();
        PuzzleTest::TearDown();
    }
    static std::filesystem::path Root() { return Resources::root(); }
    void Fresh() {
        e.reset();
        e = std::make_unique<Engine>();
        RegisterPuzzleTemplates(*e);
    }
    void Write(const std::string& path, const pngtest::Bytes& bytes) {
        const std::filesystem::path file = Root() / (path + ".png");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void WriteFigure() {
        static const pngtest::Bytes figure = FigurePng(1024, 255, 0, 0);  // made once: 4 MB to checksum
        Write(kFigure, figure);
    }
    void WriteCopy() { Write(kCopy, FigurePng(512, 0, 0, 255)); }
    PuzzleScene BuildKedi() {
        PuzzleEntry entry;
        entry.scene = "kedi";
        entry.category = YapbozTurleri::Hayvanlar;
        entry.figure = "kedi";
        entry.picture = kFigure;
        entry.columns = 2;
        entry.rows = 2;
        PuzzleScene built;
        e->RegisterScene(entry.scene, [&] { built = BuildPuzzleScene(entry); });
        e->LoadFirstScene(entry.scene);
        return built;
    }
};

TEST_F(PuzzlePictureTest, EachQualityLevelOpensFromThePictureOfItsSize) {
    WriteFigure();
    WriteCopy();
    EXPECT_EQ(FigureCopyPath(kFigure, 512), kCopy);
    EXPECT_EQ(FigureCopyPath("Pictures/UI/star", 512), "") << "only figures have copies";
    const struct {
        int level;
        const char* path;
        int side;
        const char* colour;
    } cases[] = {
        {0, kCopy, 512, "blue"},
        {1, kCopy, 512, "blue"},
        {2, kFigure, 1024, "red"},
        {3, kFigure, 1024, "red"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        QualitySettings::SetQualityLevel(c.level);
        const PuzzlePicture p = LoadPuzzlePicture(kFigure);
        ASSERT_NE(p.image, nullptr);
        EXPECT_EQ(p.path, c.path);
        EXPECT_EQ(p.image->width, c.side);
        EXPECT_EQ(p.image->height, c.side);
        EXPECT_EQ(p.image.get(), Resources::LoadPicture(c.path).get()) << "the file's own picture, nothing halved";
        EXPECT_EQ(CentreColour(*p.image), c.colour);
    }
}

TEST_F(PuzzlePictureTest, ACopyThatCannotServeLeavesTheFigureHalved) {
    WriteFigure();
    pngtest::Bytes damaged = FigurePng(512, 0, 0, 255);
    damaged.resize(damaged.size() / 2);  // the header reads, the pixels do not
    const struct {
        const char* name;
        pngtest::Bytes copy;  // none when empty
        bool warned;
    } cases[] = {
        {"no copy", {}, false},
        {"damaged pixels", damaged, true},
        {"not a picture", pngtest::Bytes(300, 7), true},
        {"another size (an older build)", FigurePng(384, 0, 0, 255), true},
        {"only a header", pngtest::Png(512, 512, true), true},
    };
    QualitySettings::SetQualityLevel(1);
    Log::MuteStderr(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Resources::ClearCache();
        Log::Clear();
        std::filesystem::remove_all(Root() / "Pictures/Figures512");
        if (!c.copy.empty()) Write(kCopy, c.copy);
        // Twice: a damaged copy stays damaged once the cache knows it.
        for (int open = 0; open < 2; ++open) {
            const PuzzlePicture p = LoadPuzzlePicture(kFigure);
            ASSERT_NE(p.image, nullptr);
            EXPECT_EQ(p.path, kFigure);
            EXPECT_EQ(p.image->width, 512);
            EXPECT_EQ(p.image->height, 512);
            EXPECT_EQ(CentreColour(*p.image), "red");
        }
        EXPECT_EQ(Log::Contains("puzzle picture 'Pictures/Figures512/kedi' cannot serve; its figure is halved instead"), c.warned);
    }
    Log::MuteStderr(false);

    std::filesystem::remove_all(Root() / "Pictures");
    Resources::ClearCache();
    EXPECT_EQ(LoadPuzzlePicture(kFigure).image, nullptr) << "neither file: nothing to cut";
}

// The scene from the copy and from the figure halved alike: the same pieces, the whole figure of
// the reward at the same place and size, and opening it again keeps the cut.
TEST_F(PuzzlePictureTest, APuzzleOpensFromTheCopyAsFromTheHalvedFigure) {
    WriteFigure();
    WriteCopy();
    QualitySettings::SetQualityLevel(1);
    struct Built {
        std::string colour;
        int side;
        std::vector<Vec2> homes;
        Vec2 figureAt, figureSize;
        bool figureDecoded = false;
    };
    auto build = [&] {
        Fresh();
        const PuzzleScene s = BuildKedi();
        Built b;
        b.figureDecoded = s.picture && s.picture->hasPixels();
        b.colour = s.picture ? CentreColour(*s.picture) : "none";
        b.side = s.picture ? s.picture->width : 0;
        for (Object* back : s.backs) b.homes.push_back(back->transform().position().xy());
        for (Object* figure : e->AllObjects()) {
            if (figure->name() != "Hayvan_Butun") continue;
            b.figureAt = figure->transform().position().xy();
            b.figureSize = figure->GetComponent<SpriteRenderer>()->worldSize();
        }
        return b;
    };
    const Built fromCopy = build();
    EXPECT_EQ(fromCopy.colour, "blue");
    EXPECT_FALSE(fromCopy.figureDecoded) << "the cut decodes pixels of its own; the reward's figure decodes when it shows";
    const int cuts = PuzzleCutsMade();
    build();
    EXPECT_EQ(PuzzleCutsMade(), cuts) << "the same puzzle again keeps its cut";

    Log::MuteStderr(true);
    Write(kCopy, pngtest::Bytes(300, 7));
    Resources::ClearCache();
    const Built fromFigure = build();
    Log::MuteStderr(false);
    EXPECT_EQ(fromFigure.colour, "red");
    EXPECT_EQ(PuzzleCutsMade(), cuts + 1) << "another picture is another cut";
    EXPECT_EQ(fromFigure.side, 512);
    ASSERT_EQ(fromCopy.homes.size(), 4u);
    ASSERT_EQ(fromFigure.homes.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(fromCopy.homes[i].x, fromFigure.homes[i].x, 1e-4f);
        EXPECT_NEAR(fromCopy.homes[i].y, fromFigure.homes[i].y, 1e-4f);
    }
    for (const Built* b : {&fromCopy, &fromFigure}) {
        EXPECT_NEAR(b->figureSize.x, kFigureWorldSize, 1e-4f);
        EXPECT_NEAR(b->figureSize.y, kFigureWorldSize, 1e-4f);
        EXPECT_NEAR(b->figureAt.x, fromCopy.figureAt.x, 1e-4f);
        EXPECT_NEAR(b->figureAt.y, fromCopy.figureAt.y, 1e-4f);
    }
}

// The built figures at the medium level: every puzzle of the catalogue has a figure that halves to
// the level's size and stays bled, and the real cat opens from its figure, decoded halved for the
// cut alone (no copies ship; the figure's whole pixels are never decoded).
TEST(PuzzlePictureBuilt, EveryCataloguePuzzleHalvesToTheMediumLevel) {
    const std::filesystem::path built = YAPBOZ_BUILT_RESOURCES;
    if (!std::filesystem::exists(built / "Pictures/Figures/kedi.png")) GTEST_SKIP() << "the built resources are missing";
    const std::filesystem::path oldRoot = Resources::root();
    Resources::ClearCache();
    Resources::SetRoot(built);
    ReloadCatalogue();
    QualitySettings::SetQualityLevel(1);
    ASSERT_FALSE(PuzzleCatalogue().empty());
    for (const PuzzleEntry& entry : PuzzleCatalogue()) {
        SCOPED_TRACE(entry.scene);
        const auto figure = Resources::LoadPicture(entry.picture);
        ASSERT_NE(figure, nullptr);
        const Image half = ShrunkToFit(*figure, QualitySettings::pictureSize());
        EXPECT_EQ(std::max(half.width, half.height), 512);
        EXPECT_TRUE(half.bled);
    }
    const PuzzlePicture cat = LoadPuzzlePicture("Pictures/Figures/kedi");
    EXPECT_EQ(cat.path, "Pictures/Figures/kedi");
    ASSERT_NE(cat.image, nullptr);
    EXPECT_EQ(cat.image->width, 512);
    EXPECT_EQ(cat.pixels.width, cat.image->width);
    EXPECT_TRUE(cat.pixels.hasPixels());
    EXPECT_FALSE(cat.image->hasPixels()) << "decoded for the cut alone: the reward decodes the shared picture";
    EXPECT_FALSE(Resources::LoadPicture("Pictures/Figures/kedi")->hasPixels()) << "the whole figure is never decoded";
    QualitySettings::Reset();
    Resources::ClearCache();
    Resources::SetRoot(oldRoot);
    ReloadCatalogue();
}

}  // namespace
