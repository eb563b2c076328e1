#pragma once
// The credits panel "jenerik": the game's name and who made its pictures, fonts, sounds and
// voices, in the game's language, then the credits file (sources and licences of every picture,
// font and sound), in pages stepped by two arrows, with a close button.
#include "engine/core/Object.h"
#include "game/common/GameName.h"
#include "game/navigation/AnaSayfaButtons.h"

namespace yapboz {

inline constexpr const char* kCreditsResource = "CREDITS.md";
// The summary's paragraphs, keys of the interface file, in the order shown.
inline constexpr const char* kCreditsKeys[] = {"jenerikresimler", "jenerikyazitipleri", "jeneriksesler",
                                               "jenerikseslendirme", "jeneriklisanslar"};

engine::Object* BuildCreditsPanel(engine::Object* parent, AnaSayfaButtons* toggles);

}  // namespace yapboz
