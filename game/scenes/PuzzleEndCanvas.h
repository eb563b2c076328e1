#pragma once
// The end-of-puzzle canvas template: the next-puzzle button, the home button after the last
// puzzle of a category, and the next puzzle's lock panel; and the run-long object that copies it
// and the star counter canvas into every puzzle scene.
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace yapboz {

// Registers "Prefabs/IleriAnasayfaButCanvas".
void RegisterPuzzleEndCanvasTemplate(engine::Engine& engine);

// Creates, in the scene being built, the object that gives each puzzle scene its two canvases.
engine::Object* CreatePuzzleEndCanvasCreator();

}  // namespace yapboz
