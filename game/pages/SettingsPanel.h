#pragma once
// The home page's settings panel "ayarlar" (hidden until its toggle opens it): the language row
// with the flag between its two arrows, the sound row, the graphics row and the credits button.
// The sound row holds the sound switch, the graphics row the four quality buttons with ticks.
#include "engine/core/Object.h"
#include "game/language/UIObjects.h"
#include "game/navigation/AnaSayfaButtons.h"

namespace yapboz {

// Builds the panel under `parent`; its labels go to `labels`, its toggles call `toggles`.
engine::Object* BuildSettingsPanel(engine::Object* parent, AnaSayfaButtons* toggles, UIObjects* labels);

}  // namespace yapboz
