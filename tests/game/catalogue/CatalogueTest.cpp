/*
 * Reads catalogue text with ParseCatalogue and checks the entries and complaints that come out.
 * The shipped file must parse without errors and, once handed to SetCatalogue, answer lookups
 * through FindPuzzle. Small made-up texts then show that a bad row is left out and reported with
 * its line number while its neighbour is kept.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/catalogue/Catalogue.h"

using namespace yapboz;

namespace {

// A file that cannot be opened gives an empty string, which then fails the entry count below.
std::string SourceCatalogue() {
    std::ifstream in(std::string(YAPBOZ_SOURCE_RESOURCES) + "/catalogue.tsv");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Catalogue, ShippedCatalogueReadsWithoutComplaintsAndStartsWithTheCat) {
    std::vector<std::string> errors;
    const auto entries = ParseCatalogue(SourceCatalogue(), &errors);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // 97 is 51 animals, 21 professions and 25 fruits; adding a puzzle to the shipped file means
    // changing this number.
    ASSERT_EQ(entries.size(), 97u);
    // The first line is the animals' first puzzle: the one the youngest know best, in four pieces.
    EXPECT_EQ(entries[0].scene, "kedi");
    EXPECT_EQ(entries[0].figure, "kedi");
    EXPECT_EQ(entries[0].picture, "Pictures/Figures/kedi");
    EXPECT_EQ(entries[0].category, YapbozTurleri::Hayvanlar);
    EXPECT_EQ(entries[0].columns, 2);
    EXPECT_EQ(entries[0].rows, 2);
    EXPECT_EQ(entries[0].next, "kopek");
    EXPECT_EQ(entries[0].price, 0);
}

TEST(Catalogue, FindPuzzleKnowsPuzzleScenesOnly) {
    // SetCatalogue comes first because FindPuzzle takes no catalogue and searches the one set
    // here.
    SetCatalogue(ParseCatalogue(SourceCatalogue()));
    ASSERT_NE(FindPuzzle("kedi"), nullptr);
    EXPECT_EQ(FindPuzzle("kedi")->category, YapbozTurleri::Hayvanlar);
    EXPECT_EQ(FindPuzzle("anasayfa"), nullptr);
    EXPECT_EQ(FindPuzzle(""), nullptr);
}

TEST(Catalogue, ABadLineCostsOnlyThatPuzzleAndIsNamed) {
    const struct {
        const char* line;
        const char* complaint;
    } cases[] = {
        {"x\tHayvanlar\tx\tPictures/Figures/x\t2x2\t-", "7 tab-separated fields"},
        {"x\tUzay\tx\tPictures/Figures/x\t2x2\t-\t0", "unknown category 'Uzay'"},
        {"x\tNone\tx\tPictures/Figures/x\t2x2\t-\t0", "unknown category 'None'"},
        {"x\tHayvanlar\tx\tPictures/Figures/x\t2by2\t-\t0", "bad piece grid '2by2'"},
        {"x\tHayvanlar\tx\tPictures/Figures/x\t0x2\t-\t0", "bad piece grid '0x2'"},
        {"x\tHayvanlar\tx\tPictures/Figures/x\t2x2\t-\t-5", "bad price '-5'"},
        {"\tHayvanlar\tx\tPictures/Figures/x\t2x2\t-\t0", "empty scene name"},
        {"fil\tHayvanlar\tfil\tPictures/Figures/fil\t2x2\tkedi\t0", "listed twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> errors;
        const std::string text = "# puzzles\nscene\tcategory\tfigure\tpicture\tgrid\tnext\tprice\n"
                                 "fil\tHayvanlar\tfil\tPictures/Figures/fil\t2x2\t-\t12\r\n" +
                                 std::string(c.line) + "\n";
        const auto entries = ParseCatalogue(text, &errors);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].scene, "fil");
        // In the "listed twice" case the second fil has price 0, so 12 proves that the first row
        // was kept.
        EXPECT_EQ(entries[0].price, 12);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("line 4"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.complaint), std::string::npos) << errors[0];
    }
}

}  // namespace
