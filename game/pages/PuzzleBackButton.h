#pragma once
// The button of a puzzle scene that leads back to its category page ("AnaSayfaButton"), in the
// top left corner where the pieces are never laid.
#include "engine/core/Object.h"

namespace yapboz {

engine::Object* AddPuzzleBackButton();

}  // namespace yapboz
