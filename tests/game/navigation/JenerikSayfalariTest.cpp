/*
 * Checks how the credits text is cut into pages and how the pager shows them. The static Sayfala
 * turns Markdown into plain text and splits it by a budget of lines and characters per line; most
 * tests call it directly, one of them with the game's real credits file. The panel test runs a
 * pager inside an engine: opening the panel builds the pages, with the summary from ozet ahead of
 * the list, and Ileri turns them.
 */
#include "game/navigation/JenerikSayfalari.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

using yapboz::JenerikSayfalari;
using Pages = std::vector<std::string>;

namespace {
// Counts from one because the last line has no newline after it: "a\nb" gives 2. Wrapped lines are
// not counted.
int LineCount(const std::string& page) {
    int n = 1;
    for (char c : page) n += c == '\n';
    return n;
}
}  // namespace

TEST(CreditsPages, MarkdownBecomesPlainLinesWithParagraphsJoined) {
    const std::string md =
        "# Credits\n\nFirst line of a paragraph\nand its second line.\n\n## Fonts\n\n"
        "| Asset | Licence |\n|---|---|\n| `Fonts/A` | **OFL** |\n| B | MIT |\n\n- one\n- two\n";
    // A budget of 100 by 100 keeps everything on one page, so only the conversion is tested. The
    // table's separator row vanishes, the other rows become paragraphs of their own, and list
    // items keep their single line breaks.
    EXPECT_EQ(JenerikSayfalari::Sayfala(md, 100, 100),
              Pages{"Credits\n\nFirst line of a paragraph and its second line.\n\nFonts\n\nAsset · Licence\n\n"
                    "Fonts/A · OFL\n\nB · MIT\n\n- one\n- two"});
}

TEST(CreditsPages, PagesKeepToTheirLineBudgetCountingWrappedLines) {
    std::string md;
    for (int i = 0; i < 30; ++i) md += "Paragraph " + std::to_string(i) + " " + std::string(50, 'x') + "\n\n";
    // Each paragraph takes two lines of 40 characters, and a blank line after it.
    const Pages pages = JenerikSayfalari::Sayfala(md, 8, 40);
    int paragraphs = 0;
    for (const std::string& page : pages) {
        EXPECT_NE(page.front(), '\n') << "no page begins with a gap";
        EXPECT_NE(page.back(), '\n');
        int wrapped = 0;
        std::istringstream in(page);
        for (std::string line; std::getline(in, line);) {
            // Rounds up to whole lines of 40: "Paragraph 0 " and 50 letters make 62 characters,
            // and (62 + 39) / 40 gives 2. An empty line would give 0, so it is counted as 1
            // separately.
            wrapped += line.empty() ? 1 : static_cast<int>((line.size() + 39) / 40);
            paragraphs += line.rfind("Paragraph", 0) == 0;
        }
        EXPECT_LE(wrapped, 8) << page;
    }
    EXPECT_EQ(paragraphs, 30) << "nothing is lost between pages";
    // Three paragraphs of two lines and two gaps between them make 3 * 2 + 2 = 8, so 30 paragraphs
    // need 10 pages.
    EXPECT_EQ(pages.size(), 10u) << "three paragraphs with their gaps fill eight lines";
}

TEST(CreditsPages, TheGamesOwnCreditsFitOnAFewPagesAndShowEveryLicence) {
    std::ifstream in(std::string(YAPBOZ_SOURCE_RESOURCES) + "/CREDITS.md");
    ASSERT_TRUE(in);
    std::ostringstream text;
    text << in.rdbuf();
    const Pages pages = JenerikSayfalari::Sayfala(text.str(), 21, 78);
    EXPECT_GE(pages.size(), 2u);
    EXPECT_LE(pages.size(), 12u);
    std::string all;
    for (const auto& p : pages) {
        EXPECT_LE(LineCount(p), 21);
        all += p + "\n";
    }
    // The last cell of every table row (the licence) is shown.
    std::istringstream rows(text.str());
    int tableRows = 0;
    for (std::string row; std::getline(rows, row);) {
        // Takes table rows only. A separator row such as "|---|" has no space after its first bar
        // and is skipped too.
        if (row.rfind("| ", 0) != 0) continue;
        // Cuts out the last cell: "| A | `MIT` |" loses its closing bar, then everything up to the
        // last remaining bar, then the spaces and marks, which leaves "MIT". A blank cell ends up
        // empty and is skipped below.
        std::string last = row.substr(0, row.find_last_of('|'));
        last = last.substr(last.find_last_of('|') + 1);
        last.erase(0, last.find_first_not_of(' '));
        last.erase(last.find_last_not_of(' ') + 1);
        std::string plain;
        for (char c : last)
            if (c != '`' && c != '*') plain += c;
        if (plain.empty()) continue;
        ++tableRows;
        EXPECT_NE(all.find(plain), std::string::npos) << plain;
    }
    // Without this the loop above would also pass on a file in which it found no table rows.
    EXPECT_GT(tableRows, 3);
    EXPECT_EQ(all.find('|'), std::string::npos);
    EXPECT_EQ(all.find('`'), std::string::npos);
    // A parent reads it: no build notes.
    for (const char* path : {"tools/", "/usr/", ".sh", ".tsv", ".json", "node_modules", "Sesler/", "Fonts/"})
        EXPECT_EQ(all.find(path), std::string::npos) << path;
}

TEST(CreditsPages, TheSummaryComesFirstAsTheLanguageHasItWhenThePanelOpens) {
    engine::Engine e;
    engine::Object* panel = engine::Object::Create("jenerik");
    auto* pager = panel->AddComponent<JenerikSayfalari>();
    auto* text = engine::Object::Create("metin", panel)->AddComponent<engine::Text>();
    pager->metin = text;
    std::string language = "Resimler: Fluent Emoji";
    // The function reads language when it is called, so changing the variable between two openings
    // stands for a change of language. The flag is false for the text beginning with R, which is
    // then aligned left, and true for the Arabic one, aligned right.
    pager->ozet = [&language] { return JenerikSayfalari::Ozet{"Yapboz\n\n" + language, language[0] != 'R'}; };
    pager->liste = "# Credits\n\nPictures\n";
    pager->satir = 4;
    // Hidden before the first frame, so the opening below is what builds the pages.
    panel->SetActive(false);

    panel->SetActive(true);
    e.RunFrames(1);
    EXPECT_EQ(pager->sayfalar, (Pages{"Yapboz\n\nResimler: Fluent Emoji", "Credits\n\nPictures"}));
    EXPECT_EQ(text->text(), "Yapboz\n\nResimler: Fluent Emoji");
    EXPECT_EQ(text->alignment, engine::TextAlign::Left);
    // Leaves the first page, so that the return to page 0 after reopening is a real change.
    pager->Ileri();

    panel->SetActive(false);
    language = "الصور: Fluent Emoji";
    panel->SetActive(true);
    e.RunFrames(1);
    EXPECT_EQ(pager->sayfa, 0) << "it opens on the first page again";
    EXPECT_EQ(text->text(), "Yapboz\n\n" + language);
    EXPECT_EQ(text->alignment, engine::TextAlign::Right);
    pager->Ileri();
    EXPECT_EQ(text->alignment, engine::TextAlign::Left) << "the list is English";
}

TEST(CreditsPages, EmptyTextGivesNoPagesAndNoBudgetIsTooSmall) {
    EXPECT_TRUE(JenerikSayfalari::Sayfala("", 10, 10).empty());
    EXPECT_TRUE(JenerikSayfalari::Sayfala("\n\n   \n|---|\n", 10, 10).empty());
    // With a budget of zero each paragraph still gets a page with its one letter, so the splitting
    // moves forward and ends.
    EXPECT_EQ(JenerikSayfalari::Sayfala("a\n\nb", 0, 0), (Pages{"a", "b"}));
}

TEST(CreditsPages, ADamagedFileCannotMakeAnEndlessPageOrEndlessPages) {
    const std::string endless(1 << 20, 'x');
    // One word of 1,048,576 letters with no place to break: 10 lines of 50 keep 500 of them, and
    // the rest is dropped instead of filling more pages.
    const Pages one = JenerikSayfalari::Sayfala(endless, 10, 50);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].size(), 500u) << "cut to what one page holds";
    std::string many;
    // Ten lines hold five of these paragraphs with their gaps (5 + 4 = 9), so 100000 of them would
    // need about 20000 pages without the cap.
    for (int i = 0; i < 100000; ++i) many += "line\n\n";
    EXPECT_EQ(JenerikSayfalari::Sayfala(many, 10, 50).size(), static_cast<std::size_t>(JenerikSayfalari::kEnFazlaSayfa));
}
