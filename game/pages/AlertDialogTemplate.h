#pragma once
// The object template "Prefabs/AlertDialog": a question on a card over a dimmed screen with two
// big answer buttons, each with a picture so that a child who cannot read still knows them.
#include "engine/core/Engine.h"

namespace yapboz {

void RegisterAlertDialogTemplate(engine::Engine& engine);

}  // namespace yapboz
