/*
 * Turns tab-separated text into puzzle entries and keeps one list of them for the whole run. Each
 * line is split, checked field by field and compared with the entries already kept; once all lines
 * are in, the links between puzzles are repaired. The lookups go through PuzzleCatalogue, which
 * loads the list on first use, so no set-up call is needed. Reloading or replacing the list
 * invalidates references and entry pointers handed out earlier.
 */
#include "game/catalogue/Catalogue.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace yapboz {
namespace {

// No value means not loaded yet. An empty vector means loaded with nothing usable, and does not
// cause another load.
std::optional<std::vector<PuzzleEntry>> g_catalogue;

// Empty fields are kept, so "a\t\tb" gives three fields and a trailing tab gives a last empty one.
// ParseLine's field count depends on this.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return out;
        start = tab + 1;
    }
}

// Digits only, so signs and spaces are refused. At most six of them keeps the result within
// 999999, which atoi can convert without overflow. On failure value is left as it was.
bool ParseCount(const std::string& text, int& value) {
    if (text.empty() || text.size() > 6) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    value = std::atoi(text.c_str());
    return true;
}

// "3x2": columns x rows, each 1..12.
bool ParseGrid(const std::string& text, int& columns, int& rows) {
    // Splits at the first 'x'; in "3x2x1" the second part is "2x1", which ParseCount refuses. The
    // outputs may already be written when the range check fails, so use them only on true.
    std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    if (!ParseCount(text.substr(0, x), columns) || !ParseCount(text.substr(x + 1), rows)) return false;
    return columns >= 1 && rows >= 1 && columns <= 12 && rows <= 12;
}

// Returns the reason for refusing the line, or an empty string when it is good. Fields are filled
// in as they pass, so after a failure e is half filled and must be dropped.
std::string ParseLine(const std::vector<std::string>& f, PuzzleEntry& e) {
    if (f.size() != 7) return "expected 7 tab-separated fields, found " + std::to_string(f.size());
    e.scene = f[0];
    if (e.scene.empty()) return "empty scene name";
    if (IsReservedSceneName(e.scene)) return "scene name '" + e.scene + "' belongs to a page of the game";
    // "None" is a name the category parser accepts, so it needs its own test here.
    if (!ParseYapbozTurleri(f[1], e.category) || e.category == YapbozTurleri::None) return "unknown category '" + f[1] + "'";
    e.figure = f[2];
    if (e.figure.empty()) return "empty figure key";
    e.picture = f[3];
    if (e.picture.empty()) return "empty picture path";
    if (!ParseGrid(f[4], e.columns, e.rows)) return "bad piece grid '" + f[4] + "' (want e.g. 3x2)";
    e.next = f[5] == "-" ? std::string() : f[5];
    if (!ParseCount(f[6], e.price)) return "bad price '" + f[6] + "'";
    return {};
}

// A next scene that is no puzzle of the catalogue, or that leads round in a circle, would leave
// the child on an end screen whose button goes nowhere or never ends: that puzzle ends its run
// instead.
void CheckNextScenes(std::vector<PuzzleEntry>& entries, const std::vector<int>& lines, std::vector<std::string>* errors) {
    auto fail = [&](std::size_t i, const std::string& why) {
        if (errors) errors->push_back("catalogue line " + std::to_string(lines[i]) + ": " + why);
    };
    // Maps each scene to its position in entries. ParseCatalogue has already dropped duplicates,
    // so no position is overwritten.
    std::map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < entries.size(); ++i) index[entries[i].scene] = i;
    std::vector<std::size_t> next(entries.size(), entries.size());  // entries.size(): none
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].next.empty()) continue;
        auto it = index.find(entries[i].next);
        if (it != index.end()) {
            next[i] = it->second;
            continue;
        }
        fail(i, "next scene '" + entries[i].next + "' is not a puzzle of the catalogue; '" + entries[i].scene +
                    "' ends its run");
        entries[i].next.clear();
    }
    // Every puzzle has at most one next, so walking from each one either ends or meets its own path.
    enum : char { kUnseen, kOnPath, kDone };
    std::vector<char> state(entries.size(), kUnseen);
    for (std::size_t start = 0; start < entries.size(); ++start) {
        std::vector<std::size_t> path;
        std::size_t at = start;
        // Stops at the end of the chain, at an entry finished by an earlier walk, or at one on the
        // present path. Only the last case is a new circle.
        while (at < entries.size() && state[at] == kUnseen) {
            state[at] = kOnPath;
            path.push_back(at);
            at = next[at];
        }
        if (at < entries.size() && state[at] == kOnPath) {
            // The circle runs from `at` to the end of the path; its last line in the file ends it.
            std::size_t last = at;
            for (std::size_t k = path.size(); k-- > 0 && path[k] != at;)
                if (lines[path[k]] > lines[last]) last = path[k];
            fail(last, "next scene '" + entries[last].next + "' leads round in a circle; '" + entries[last].scene +
                           "' ends its run");
            entries[last].next.clear();
            next[last] = entries.size();
        }
        // Later walks stop at these entries, so each one is walked through only once.
        for (std::size_t p : path) state[p] = kDone;
    }
}

}  // namespace

std::vector<PuzzleEntry> ParseCatalogue(const std::string& text, std::vector<std::string>* errors) {
    std::vector<PuzzleEntry> entries;
    std::vector<int> lines;  // the line of each entry
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        if (errors) errors->push_back("catalogue line " + std::to_string(number) + ": " + why);
    };
    while (std::getline(in, line)) {
        // Counts skipped lines too, so that the number in a message matches the line in the text.
        ++number;
        // Text with Windows line ends leaves a '\r' on the price, which ParseCount would refuse.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#' || line.rfind("scene\t", 0) == 0) continue;
        PuzzleEntry e;
        if (std::string why = ParseLine(SplitTabs(line), e); !why.empty()) {
            fail(why);
            continue;
        }
        bool duplicate = false;
        // The first listing of a scene wins; later ones are reported and dropped.
        for (const auto& other : entries) duplicate = duplicate || other.scene == e.scene;
        if (duplicate) {
            fail("scene '" + e.scene + "' is listed twice");
            continue;
        }
        entries.push_back(std::move(e));
        lines.push_back(number);
    }
    // Has to wait for the last line, because a next may name a puzzle listed further down.
    CheckNextScenes(entries, lines, errors);
    return entries;
}

const std::vector<PuzzleEntry>& PuzzleCatalogue() {
    if (!g_catalogue) ReloadCatalogue();
    return *g_catalogue;
}

void ReloadCatalogue() {
    // Comes before the load, so that a missing resource leaves an empty catalogue that
    // PuzzleCatalogue can still return.
    g_catalogue.emplace();
    auto text = engine::Resources::LoadText(kCatalogueResource);
    if (!text) {
        engine::Log::Error("no puzzle catalogue at '" + std::string(kCatalogueResource) + "'");
        return;
    }
    std::vector<std::string> errors;
    *g_catalogue = ParseCatalogue(*text, &errors);
    for (const auto& e : errors) engine::Log::Error(e);
}

void SetCatalogue(std::vector<PuzzleEntry> entries) { g_catalogue = std::move(entries); }

const PuzzleEntry* FindPuzzle(const std::string& scene) {
    for (const auto& e : PuzzleCatalogue())
        if (e.scene == scene) return &e;
    return nullptr;
}

// Parsed prices are never negative, but SetCatalogue takes entries unchecked, so a negative price
// is also turned into 0 here.
int PuzzlePrice(const std::string& scene) {
    const PuzzleEntry* entry = FindPuzzle(scene);
    return entry && entry->price > 0 ? entry->price : 0;
}

std::string FigureIn(const std::string& figure, const std::string& folder) {
    const std::string figures = "Pictures/Figures/";
    if (figure.rfind(figures, 0) != 0) return {};
    return folder + "/" + figure.substr(figures.size());
}

}  // namespace yapboz
