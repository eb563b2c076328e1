#pragma once
// The credits panel "jenerik": the game's credits file (sources and licences of every picture,
// font and sound) in pages stepped by two arrows, with a close button.
#include "engine/core/Object.h"
#include "game/navigation/AnaSayfaButtons.h"

namespace yapboz {

inline constexpr const char* kCreditsResource = "CREDITS.md";

engine::Object* BuildCreditsPanel(engine::Object* parent, AnaSayfaButtons* toggles);

}  // namespace yapboz
