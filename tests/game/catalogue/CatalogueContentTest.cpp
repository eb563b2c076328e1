// The shipped catalogue against the built resources: every puzzle a child can reach must have its
// picture, its name in every language, its voices, a place in its category's run and pieces a
// small hand can grab. A gap here shows up in the game only as a silent or nameless puzzle.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "engine/io/Resources.h"
#include "game/jigsaw/JigsawCutter.h"
#include "game/catalogue/Catalogue.h"
#include "game/scenes/PuzzleTemplate.h"
#include "tests/game/jigsaw/PieceRegions.h"

using namespace yapboz;
namespace fs = std::filesystem;

namespace {

const fs::path kBuilt = YAPBOZ_BUILT_RESOURCES;
const std::vector<std::string> kLanguageCodes = {"tr", "en", "ru", "sa", "in", "cn", "pt", "es", "de", "fr"};

struct Category {
    YapbozTurleri value;
    const char* kind;  // language file suffix
    std::size_t puzzles;
    bool locks;  // whether the page locks puzzles behind a price
};
const Category kCategories[] = {
    {YapbozTurleri::Hayvanlar, "_animals", 51, true},
    {YapbozTurleri::Meslekler, "_professions", 21, true},
    {YapbozTurleri::MeyvelerVeSebzeler, "_fruits", 25, false},
};
constexpr int kOpenPuzzles = 6;
constexpr int kStarsPerPuzzle = 28;  // one star per balloon

// In one piece, not a character at a time: the sanitizer build reads every figure this way.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::uint8_t> ReadBytes(const fs::path& p) {
    const std::string s = ReadFile(p);
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

std::vector<PuzzleEntry> Shipped() {
    std::vector<std::string> errors;
    auto entries = ParseCatalogue(ReadFile(fs::path(YAPBOZ_SOURCE_RESOURCES) / "catalogue.tsv"), &errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    return entries;
}

// key -> text of one language file, read like the language manager reads it.
std::map<std::string, std::string> Names(const std::string& code, const std::string& kind) {
    std::map<std::string, std::string> out;
    pugi::xml_document doc;
    const std::string text = ReadFile(fs::path(YAPBOZ_SOURCE_RESOURCES) / "DilDosyalari" / (code + kind + ".xml"));
    if (!doc.load_buffer(text.data(), text.size())) return out;
    for (pugi::xml_node n : doc.document_element().first_child().children()) out[n.name()] = n.text().get();
    return out;
}

// The puzzles of one category in the order their next scenes lead, from the one nobody leads to.
std::vector<const PuzzleEntry*> Chain(const std::vector<PuzzleEntry>& all, YapbozTurleri category) {
    std::map<std::string, const PuzzleEntry*> byScene;
    std::set<std::string> led;
    for (const auto& e : all) byScene[e.scene] = &e;
    for (const auto& e : all)
        if (!e.next.empty()) led.insert(e.next);
    const PuzzleEntry* head = nullptr;
    for (const auto& e : all)
        if (e.category == category && !led.count(e.scene)) {
            EXPECT_EQ(head, nullptr) << "two first puzzles: " << head->scene << ", " << e.scene;
            if (!head) head = &e;
        }
    std::vector<const PuzzleEntry*> chain;
    std::set<std::string> seen;
    for (const PuzzleEntry* p = head; p; p = p->next.empty() ? nullptr : byScene[p->next]) {
        if (!seen.insert(p->scene).second) {
            ADD_FAILURE() << "the run of " << Name(category) << " comes back to " << p->scene;
            break;
        }
        chain.push_back(p);
        if (!p->next.empty() && !byScene.count(p->next)) ADD_FAILURE() << p->scene << " leads to no puzzle: " << p->next;
    }
    return chain;
}

bool Built() { return fs::exists(kBuilt / "Pictures/Figures/kedi.png"); }

TEST(CatalogueContent, EveryCategoryRunsThroughAllItsPuzzlesOnce) {
    const auto all = Shipped();
    std::size_t total = 0;
    for (const Category& c : kCategories) {
        SCOPED_TRACE(Name(c.value));
        const auto chain = Chain(all, c.value);
        const auto count = static_cast<std::size_t>(
            std::count_if(all.begin(), all.end(), [&](const PuzzleEntry& e) { return e.category == c.value; }));
        EXPECT_EQ(count, c.puzzles);
        EXPECT_EQ(chain.size(), count) << "the run misses puzzles of its category";
        for (const PuzzleEntry* p : chain) {
            SCOPED_TRACE(p->scene);
            EXPECT_EQ(p->category, c.value);  // a run never wanders into another category
            EXPECT_EQ(p->figure, p->scene);
            EXPECT_EQ(p->picture, "Pictures/Figures/" + p->figure);
            EXPECT_FALSE(IsReservedSceneName(p->scene));
        }
        if (!chain.empty()) {
            EXPECT_EQ(chain.back()->next, "");
        }
        total += count;
    }
    EXPECT_EQ(total, all.size());
}

TEST(CatalogueContent, PricesOpenTheFirstSixAndRiseGently) {
    const auto all = Shipped();
    for (const Category& c : kCategories) {
        SCOPED_TRACE(Name(c.value));
        const auto chain = Chain(all, c.value);
        int previous = 0;
        for (std::size_t i = 0; i < chain.size(); ++i) {
            SCOPED_TRACE(chain[i]->scene);
            const int price = chain[i]->price;
            if (!c.locks || static_cast<int>(i) < kOpenPuzzles) {
                EXPECT_EQ(price, 0);
                continue;
            }
            EXPECT_GT(price, 0) << "locked puzzles have a price";
            EXPECT_GE(price, previous) << "prices never fall along the run";
            // The balloons of one or two puzzles buy the next lock.
            EXPECT_LE(price, 2 * kStarsPerPuzzle);
            if (static_cast<int>(i) == kOpenPuzzles) {
                EXPECT_LE(price, kStarsPerPuzzle);
            }
            previous = price;
        }
    }
}

TEST(CatalogueContent, EveryPuzzleHasItsPictureNamesAndVoices) {
    if (!Built()) GTEST_SKIP() << "the resources have not been built";
    const auto all = Shipped();
    std::map<std::string, std::map<std::string, std::string>> names;  // code + kind -> names
    for (const Category& c : kCategories)
        for (const auto& code : kLanguageCodes) names[code + c.kind] = Names(code, c.kind);
    for (const auto& e : all) {
        SCOPED_TRACE(e.scene);
        const Category* c = nullptr;
        for (const Category& k : kCategories)
            if (k.value == e.category) c = &k;
        ASSERT_NE(c, nullptr);
        const auto bytes = ReadBytes(kBuilt / (e.picture + ".png"));
        EXPECT_FALSE(engine::DecodePicture(bytes).empty()) << "no picture";
        for (const auto& code : kLanguageCodes) {
            const auto& n = names[code + c->kind];
            auto it = n.find(e.figure);
            EXPECT_TRUE(it != n.end() && !it->second.empty()) << "no name in " << code << c->kind;
        }
        for (const char* language : {"Turkish", "English", "Arabic"}) {
            const fs::path voice = kBuilt / "Sesler" / language / Name(e.category) / (e.figure + ".ogg");
            EXPECT_TRUE(fs::exists(voice) && fs::file_size(voice) > 1000) << "no voice " << voice;
        }
    }
}

// The script that plays every puzzle walks the runs in the catalogue's order; a catalogue change
// that the script does not follow would leave puzzles unplayed.
TEST(CatalogueContent, TheEveryPuzzleScriptWalksEveryRunInOrder) {
    const auto all = Shipped();
    std::vector<std::string> want;
    for (const Category& c : kCategories)
        for (const PuzzleEntry* p : Chain(all, c.value)) want.push_back(p->scene);
    // The scenes the script expects to be in, in order: the first of each run loaded by name, the
    // rest reached with the next button.
    std::vector<std::string> visited;
    std::istringstream script(ReadFile(fs::path(YAPBOZ_SOURCE_DIR) / "tests/e2e/catalogue-every-puzzle.txt"));
    for (std::string line; std::getline(script, line);)
        if (line.rfind("expect scene ", 0) == 0) visited.push_back(line.substr(13));
    EXPECT_EQ(visited, want) << "run tests/e2e/catalogue-every-puzzle.py";
}

// The figure's own sound: every animal whose source names a call has one, short enough that the
// reward does not stall on it; professions and fruits have none.
TEST(CatalogueContent, AnimalCallsAreThereAndShort) {
    if (!Built()) GTEST_SKIP() << "the resources have not been built";
    std::map<std::string, std::string> callOf;  // figure key -> the manifest's call column
    std::istringstream manifest(ReadFile(fs::path(YAPBOZ_SOURCE_DIR) / "tools/manifest.tsv"));
    std::string line;
    std::getline(manifest, line);  // header
    while (std::getline(manifest, line)) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        if (cells.size() > 9) callOf[cells[0]] = cells[9];
    }
    engine::Resources::SetRoot(kBuilt);
    for (const auto& e : Shipped()) {
        SCOPED_TRACE(e.scene);
        const auto clip = engine::Resources::LoadAudioClip("Sounds/Calls/" + e.figure);
        const std::string& call = callOf[e.figure];
        const bool named = call.rfind("deb ", 0) == 0 || call.rfind("synthesise", 0) == 0;
        EXPECT_EQ(clip != nullptr, named) << "call: " << call;
        if (clip) {
            EXPECT_GT(clip->length, 0.2);
            EXPECT_LE(clip->length, 3.0);
        }
    }
}

struct Cut {
    float toReference = 0;  // reference pixels per figure pixel
    bool cut = false;       // whether pieces were cut
    std::vector<JigsawPiece> pieces;
};

Cut CutLikeThePuzzle(const PuzzleEntry& e, bool cutToo) {
    Cut out;
    const engine::Image figure = engine::DecodePicture(ReadBytes(kBuilt / (e.picture + ".png")));
    if (figure.empty()) return out;
    out.toReference = kReferencePixelsPerUnit * kFigureWorldSize / static_cast<float>(std::max(figure.width, figure.height));
    if (cutToo) {
        out.pieces = CutPuzzlePieces(figure, e.columns, e.rows, PuzzleSeed(e.scene));
        for (auto& p : out.pieces) p.shadow = {};
        out.cut = true;
    }
    return out;
}

int GridPieces(const PuzzleEntry* p) { return p->columns * p->rows; }

TEST(CatalogueContent, PiecesGrowAlongEachRunAndStayBigEnoughToGrab) {
    if (!Built()) GTEST_SKIP() << "the resources have not been built";
    const auto all = Shipped();
    // Cutting is the slow part; four at a time. A debug build (the sanitizer run) cuts
    // every fifth puzzle unless YAPBOZ_ALL_FIGURES is set; the grid rule holds for all anyway.
#ifdef NDEBUG
    const std::size_t step = 1;
#else
    const std::size_t step = std::getenv("YAPBOZ_ALL_FIGURES") ? 1 : 5;
#endif
    std::vector<Cut> cuts(all.size());
    std::vector<std::thread> workers;
    for (std::size_t w = 0; w < 4; ++w)
        workers.emplace_back([&, w] {
            for (std::size_t i = w; i < all.size(); i += 4) cuts[i] = CutLikeThePuzzle(all[i], i % step == 0);
        });
    for (auto& t : workers) t.join();
    std::map<std::string, const Cut*> cutOf;
    for (std::size_t i = 0; i < all.size(); ++i) cutOf[all[i].scene] = &cuts[i];

    for (const Category& c : kCategories) {
        SCOPED_TRACE(Name(c.value));
        const auto chain = Chain(all, c.value);
        ASSERT_FALSE(chain.empty());
        EXPECT_EQ(GridPieces(chain.front()), 4) << "a run starts with four pieces";
        EXPECT_EQ(GridPieces(chain.back()), 12) << "and ends with twelve";
        // The last third has twelve pieces.
        EXPECT_EQ(GridPieces(chain[chain.size() - chain.size() / 3]), 12);
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const PuzzleEntry* p = chain[i];
            SCOPED_TRACE(p->scene);
            const int grid = GridPieces(p);
            EXPECT_TRUE(grid == 4 || grid == 6 || grid == 9 || grid == 12) << p->columns << "x" << p->rows;
            if (i > 0) {
                EXPECT_GE(grid, GridPieces(chain[i - 1])) << "pieces never drop along the run";
            }
            const Cut& cut = *cutOf[p->scene];
            if (!cut.cut) continue;
            // Exactly the grid's pieces, even, each one region a child's hand and eyes can take.
            ASSERT_EQ(static_cast<int>(cut.pieces.size()), grid);
            int smallest = cut.pieces.front().opaquePixels, largest = smallest;
            for (std::size_t k = 0; k < cut.pieces.size(); ++k) {
                const JigsawPiece& piece = cut.pieces[k];
                SCOPED_TRACE(k);
                smallest = std::min(smallest, piece.opaquePixels);
                largest = std::max(largest, piece.opaquePixels);
                EXPECT_EQ(jigsawtest::Regions(piece.image), 1);
                // The solid part's box (a pixel of soft edge either way may fall below solid).
                EXPECT_GE(static_cast<float>(jigsawtest::ShorterSolidSide(piece.image)) * cut.toReference,
                          kMinPieceSide - 2 * cut.toReference);
            }
            EXPECT_LE(largest, 2 * smallest) << "largest over smallest piece";
        }
    }
}

}  // namespace
