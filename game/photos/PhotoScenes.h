#pragma once
// The child's side of the family photos: the page "fotograflarimiz" with a thumbnail button per
// photo, six to a page like a category page, and the photo puzzle scene, which cuts the chosen
// photo (its corners rounded off) into the grid the child has reached and plays it as any puzzle,
// with the praise but no figure name.
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/scenes/PuzzleTemplate.h"

namespace yapboz {

// The page, the photo puzzle scene, and the card of the home page that leads to the page.
void RegisterPhotoScenes(engine::Engine& engine);
void BuildPhotoPage();
PuzzleScene BuildPhotoPuzzle(int id);

// Back to a fresh run: the store read again, no file waiting, no photo chosen.
void ResetPhotoState();

// Keeps the grid of a catalogue puzzle once the child has finished it, for the photo puzzles.
void RememberGridWhenFinished(const PuzzleScene& scene);

}  // namespace yapboz
