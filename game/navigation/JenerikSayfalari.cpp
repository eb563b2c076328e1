/*
 * Cuts Markdown into pages of text and steps through them on a label. Sayfala has Blocks reduce
 * the source to plain lines, then packs them into pages by an estimated row count. Doldur puts the
 * summary's pages before the list's and returns to the first page, but draws nothing, so Goster
 * has to follow it. Goster writes the label, the page number and the arrows from the index that
 * Ileri and Geri move.
 */
#include "game/navigation/JenerikSayfalari.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Object.h"

namespace yapboz {
using namespace engine;

void JenerikSayfalari::Ileri() {
    if (sayfa + 1 < static_cast<int>(sayfalar.size())) ++sayfa;
    Goster();
}

void JenerikSayfalari::Geri() {
    if (sayfa > 0) --sayfa;
    Goster();
}

void JenerikSayfalari::Doldur() {
    // Without a summary function an empty Ozet stands in, whose empty text gives no pages, so the
    // list begins at page 0.
    Ozet o = ozet ? ozet() : Ozet{};
    sayfalar = Sayfala(o.metin, o.satir > 0 ? o.satir : satir, o.genislik > 0 ? o.genislik : genislik);
    ozetSayfalari = static_cast<int>(sayfalar.size());
    ozetSagdan = o.sagdan;
    for (std::string& page : Sayfala(liste, satir, genislik)) {
        // The limit counts both parts together: 58 summary pages leave room for two pages of the
        // list.
        if (static_cast<int>(sayfalar.size()) >= kEnFazlaSayfa) break;
        sayfalar.push_back(std::move(page));
    }
    sayfa = 0;
}

void JenerikSayfalari::Goster() {
    const int n = static_cast<int>(sayfalar.size());
    // The index may be left over from a longer set of pages; it falls back to the last one, or to
    // 0 when there is none.
    if (sayfa >= n) sayfa = n > 0 ? n - 1 : 0;
    if (Text* t = metin.get()) {
        t->text(n > 0 ? sayfalar[static_cast<std::size_t>(sayfa)] : std::string());
        t->alignment = ozetSagdan && sayfa < ozetSayfalari ? TextAlign::Right : TextAlign::Left;
    }
    if (Text* t = sayfa_no.get()) t->text(n > 1 ? std::to_string(sayfa + 1) + " / " + std::to_string(n) : std::string());
    if (Button* b = geri.get()) b->interactable = sayfa > 0;
    if (Button* b = ileri.get()) b->interactable = sayfa + 1 < n;
}

namespace {
std::string Trim(const std::string& s) {
    // The "\r" is what getline leaves of a Windows line end.
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Drops backticks and paired asterisks; a lone asterisk stays, so "**a** * `b`" becomes "a * b".
std::string WithoutMarks(std::string s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '`') continue;
        if (s[i] == '*' && i + 1 < s.size() && s[i + 1] == '*') { ++i; continue; }
        out += s[i];
    }
    return out;
}

// A table row "| a | b |" as "a · b"; empty for the rule under a table's header.
std::string TableRow(const std::string& row) {
    std::string out;
    std::stringstream cells(row.substr(1));
    std::string cell;
    // Stays true while the cells hold nothing but dashes, colons and spaces, so "|---|:--:|" comes
    // back empty and Blocks skips it.
    bool rule = true;
    while (std::getline(cells, cell, '|')) {
        cell = Trim(cell);
        if (cell.empty()) continue;
        if (cell.find_first_not_of("-: ") != std::string::npos) rule = false;
        out += (out.empty() ? "" : " · ") + cell;
    }
    return rule ? std::string() : out;
}

// The first `n` code points of `s`.
std::string Cut(const std::string& s, int n) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so the cut falls
    // between characters: two of "aşk" are the three bytes of "aş".
    int seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && seen++ == n) return s.substr(0, i);
    return s;
}

// Lines of the shown text: headings, table rows and list items each on their own (table rows
// apart, they are long), the lines of one paragraph joined, an empty string between blocks.
std::vector<std::string> Blocks(const std::string& markdown) {
    std::vector<std::string> out;
    std::istringstream in(markdown);
    std::string line;
    bool inParagraph = false;
    // Repeated calls add one blank at most, and none before the first line.
    auto gap = [&] {
        if (!out.empty() && !out.back().empty()) out.push_back("");
        inParagraph = false;
    };
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty()) {
            gap();
            continue;
        }
        const bool table = line[0] == '|';
        const bool heading = line[0] == '#';
        const bool item = line.rfind("- ", 0) == 0;
        if (table) {
            line = TableRow(line);
            if (line.empty()) continue;
        } else if (heading) {
            line = Trim(line.substr(line.find_first_not_of('#')));
        }
        line = WithoutMarks(line);
        // A list item also leaves inParagraph set, so a plain line below "- a" is joined to that
        // item.
        if (!table && !heading && !item && inParagraph) {
            out.back() += " " + line;
            continue;
        }
        // Items open no gap, which keeps a list tight.
        if (heading || (!item && !out.empty() && !out.back().empty())) gap();
        out.push_back(line);
        inParagraph = !table && !heading;
        if (heading) gap();
    }
    return out;
}
}  // namespace

// Counted in code points, so Turkish and other letters weigh one each.
int JenerikSayfalari::Length(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::vector<std::string> JenerikSayfalari::Sayfala(const std::string& markdown, int satir, int genislik) {
    // A width of 0 would divide by zero in the row count below.
    if (satir < 1) satir = 1;
    if (genislik < 1) genislik = 1;
    std::vector<std::string> pages;
    std::string page;
    int used = 0;
    auto flush = [&] {
        while (!page.empty() && page.back() == '\n') page.pop_back();
        if (!page.empty()) pages.push_back(page);
        page.clear();
        used = 0;
    };
    for (const std::string& line : Blocks(markdown)) {
        if (line.empty()) {
            if (used == 0) continue;  // no gap at the top of a page
            // A blank on the last row would have nothing under it: with 21 rows and 20 used, the
            // page closes instead.
            if (used + 1 >= satir) flush();
            else {
                page += "\n";
                ++used;
            }
            continue;
        }
        if (static_cast<int>(pages.size()) >= kEnFazlaSayfa) break;
        // A damaged file's endless line must not become a label taller than any screen.
        const std::string shown = Cut(line, satir * genislik);
        // Rounds up, from the length alone and not from word wrapping: at width 78, 78 characters
        // take one row and 79 take two.
        const int rows = std::max(1, (Length(shown) + genislik - 1) / genislik);
        if (used > 0 && used + rows > satir) flush();
        page += shown + "\n";
        used += rows;
    }
    if (static_cast<int>(pages.size()) < kEnFazlaSayfa) flush();
    return pages;
}

}  // namespace yapboz
