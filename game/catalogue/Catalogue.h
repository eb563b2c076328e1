#pragma once
// The puzzles of the game as data: one entry per puzzle scene, read from the resource "catalogue".
// Adding a puzzle is one catalogue line and one picture.
#include <string>
#include <vector>

#include "game/common/YapbozTur.h"

namespace yapboz {

struct PuzzleEntry {
    std::string scene;     // the scene's name, which is also how buttons open it
    YapbozTurleri category = YapbozTurleri::None;
    std::string figure;    // the figure's name key ("aslan")
    std::string picture;   // resource path of the figure picture
    int columns = 1;
    int rows = 1;
    std::string next;      // the scene that follows; empty after the last puzzle of a category
    int price = 0;         // stars needed to unlock it where it is locked
};

inline constexpr const char* kCatalogueResource = "catalogue";

// Reads catalogue text (tab-separated, '#' comments, one header line starting with "scene").
// Bad lines are skipped and described in `errors`, so one typo costs one puzzle, not the game.
std::vector<PuzzleEntry> ParseCatalogue(const std::string& text, std::vector<std::string>* errors = nullptr);

// The catalogue of this run: read from the resources on first use and after ReloadCatalogue().
const std::vector<PuzzleEntry>& PuzzleCatalogue();
void ReloadCatalogue();
// Replaces the catalogue of this run (tests).
void SetCatalogue(std::vector<PuzzleEntry> entries);

// The entry of that puzzle scene, or null for any other scene.
const PuzzleEntry* FindPuzzle(const std::string& scene);

// The stars opening that puzzle costs, wherever it is bought: the catalogue's price, 0 for a free
// puzzle and for any scene the catalogue does not list.
int PuzzlePrice(const std::string& scene);

// The same figure in another folder the asset pipeline fills from the figures: "Pictures/Thumbs/kedi"
// for "Pictures/Figures/kedi" and "Pictures/Thumbs"; empty for a picture that is not a figure.
std::string FigureIn(const std::string& figure, const std::string& folder);

}  // namespace yapboz
