// Catalogue lines that would take over a page of the game, or send the child round in circles.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "game/catalogue/Catalogue.h"
#include "game/scenes/GameRegistry.h"
#include "game/stars/PlayerStats.h"

using namespace yapboz;

namespace {

// Builds one catalogue row whose figure and picture follow the scene name, with a 2x2 grid and
// price 0, so a test varies just the name, the next scene and the category. Line("fil", "kedi")
// gives fil, Hayvanlar, fil, Pictures/Figures/fil, 2x2, kedi, 0, joined by tabs. The newline at
// its end lets rows be chained with +.
std::string Line(const std::string& scene, const std::string& next, const char* category = "Hayvanlar") {
    return scene + "\t" + category + "\t" + scene + "\tPictures/Figures/" + scene + "\t2x2\t" + next + "\t0\n";
}

const char* kHeader = "scene\tcategory\tfigure\tpicture\tgrid\tnext\tprice\n";

// Both parts must be in the same error: start has to match at position 0, where the line number
// stands, and part may follow anywhere. An empty list gives false.
bool Says(const std::vector<std::string>& errors, const std::string& start, const std::string& part) {
    for (const auto& e : errors)
        if (e.rfind(start, 0) == 0 && e.find(part) != std::string::npos) return true;
    return false;
}

TEST(CatalogueDamage, ThePageScenesAreNoPuzzlesNames) {
    for (const char* page : {"anasayfa", "hayvanlaranasayfa", "meslekleranasayfa", "meyvelervesebzeler",
                             "masallaranasayfa", "buyukleranasayfa"}) {
        SCOPED_TRACE(page);
        std::vector<std::string> errors;
        const auto entries = ParseCatalogue(kHeader + Line("fil", "-") + Line(page, "-"), &errors);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].scene, "fil");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(Says(errors, "catalogue line 3: ", "belongs to a page of the game")) << errors[0];
    }
}

TEST(CatalogueDamage, ANextSceneThatIsNoPuzzleOrGoesRoundEndsTheRunWhereItBreaks) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> nexts;  // of the entries kept, in order
        const char* complaint;           // the start of the one error
        const char* why;
    } cases[] = {
        {"unknown", Line("fil", "kedi") + Line("kedi", "zurafa"), {"kedi", ""}, "catalogue line 3: ", "'zurafa' is not a puzzle"},
        {"a page", Line("fil", "anasayfa"), {""}, "catalogue line 2: ", "'anasayfa' is not a puzzle"},
        {"itself", Line("fil", "fil"), {""}, "catalogue line 2: ", "leads round in a circle"},
        // The circle fil, kedi, aslan is closed by its last line, wherever the walk began.
        {"three", Line("aslan", "fil") + Line("fil", "kedi") + Line("kedi", "aslan") + Line("ayi", "fil"),
         {"fil", "kedi", "", "fil"}, "catalogue line 4: ", "'aslan' leads round in a circle; 'kedi' ends its run"},
        {"a tail into a circle", Line("ayi", "fil") + Line("fil", "kedi") + Line("kedi", "fil"),
         {"fil", "kedi", ""}, "catalogue line 4: ", "leads round in a circle"},
        {"two circles", Line("a", "b") + Line("b", "a") + Line("c", "d") + Line("d", "c"), {"b", "", "d", ""},
         "catalogue line 3: ", "leads round"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> errors;
        const auto entries = ParseCatalogue(kHeader + c.text, &errors);
        std::vector<std::string> nexts;
        for (const auto& e : entries) nexts.push_back(e.next);
        // Comparing whole lists also catches a dropped or reordered entry.
        EXPECT_EQ(nexts, c.nexts);
        EXPECT_TRUE(Says(errors, c.complaint, c.why)) << (errors.empty() ? "no error" : errors[0]);
    }
    // A run that ends is left as it is.
    std::vector<std::string> errors;
    // fil, kedi, aslan and then "-" is a complete run, so a complaint here would mean that sound
    // links are cut too.
    ParseCatalogue(kHeader + Line("fil", "kedi") + Line("kedi", "aslan") + Line("aslan", "-"), &errors);
    EXPECT_TRUE(errors.empty());
}

TEST(CatalogueDamage, TheSceneRegistryKeepsTheFirstBuilderOfAName) {
    engine::Engine e;
    engine::Log::Clear();
    engine::Log::MuteStderr(true);
    // Each builder writes its own number, so the value after loading tells which one ran: 1 for
    // the first, 2 if the second had replaced it.
    int built = 0;
    EXPECT_TRUE(e.RegisterScene("anasayfa", [&] { built = 1; }));
    EXPECT_FALSE(e.RegisterScene("anasayfa", [&] { built = 2; }));
    engine::Log::MuteStderr(false);
    EXPECT_TRUE(engine::Log::Contains("Scene 'anasayfa' is registered already"));
    e.LoadFirstScene("anasayfa");
    EXPECT_EQ(built, 1);
}

// The game as it starts, with a catalogue that names the start scene as a puzzle: the start scene
// is still the one that creates the star counter, so the stored stars are kept.
TEST(CatalogueDamage, APuzzleNamedLikeTheStartSceneCostsNoStars) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("yapboz-catalogue-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the game reads it.
    std::ofstream(dir / "catalogue.tsv") << kHeader << Line("anasayfa", "-") << Line("fil", "-");
    engine::Resources::SetRoot(dir);
    engine::Prefs::Close();
    // The stars must be stored before the game starts, since the test is about what the start
    // makes of them.
    engine::Prefs::SetInt(PlayerStats::yildizCountSaveName, 20);
    engine::Log::Clear();
    engine::Log::MuteStderr(true);
    {
        ResetGameState();
        engine::Engine e;
        RegisterGame(e);
        e.LoadFirstScene(kStartScene);
        e.RunFrames(2);
        EXPECT_NE(PlayerStats::instance.get(), nullptr);
        EXPECT_EQ(PlayerStats::YildizCount(), 20);
        // Saving writes the counter back over the stored 20; a counter that had not loaded the
        // stars would lose them here.
        PlayerStats::SaveYildizCount();
        EXPECT_EQ(engine::Prefs::GetInt(PlayerStats::yildizCountSaveName), 20);
    }
    engine::Log::MuteStderr(false);
    EXPECT_TRUE(engine::Log::Contains("catalogue line 2: scene name 'anasayfa' belongs to a page of the game"));
    // Prefs, the resource root and the catalogue outlive the engine, which ended with the block
    // above, so they are put back for the tests that follow in this process. The directory goes
    // last, once the root no longer points to it.
    ResetGameState();
    engine::Prefs::DeleteAll();
    engine::Resources::SetRoot("resources");
    SetCatalogue({});
    std::filesystem::remove_all(dir);
}

}  // namespace
