#include "game/pages/PuzzleBackButton.h"

#include "game/navigation/AnaSayfaButton.h"
#include "game/pages/PageKit.h"

namespace yapboz {
using namespace engine;
using namespace pages;

namespace {
constexpr int kOverThePuzzle = 5;  // under the star counter and the end-of-puzzle buttons
}  // namespace

Object* AddPuzzleBackButton() {
    Object* canvas = MakeCanvas("geri_canvas", kOverThePuzzle);
    Button* b = CornerButton("AnaSayfaButton", canvas, anchor::kTopLeft, "Pictures/UI/left-arrow");
    b->gameObject().AddComponent<AnaSayfaButton>();
    return canvas;
}

}  // namespace yapboz
