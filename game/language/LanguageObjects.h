#pragma once
// The language room's part of the start scene, and its process-wide state between runs.
#include "engine/core/Object.h"
#include "game/common/YapbozTur.h"

namespace yapboz {

// Creates the run-long language manager object (tagged "language_object", carrying Diller and
// Sesler) and the font setter's object in the scene being built.
void CreateLanguageObjects();

// Makes the category current and rebuilds the dictionaries for it, as opening its category page
// does; a failure to build them is logged.
void OpenCategory(YapbozTurleri category);

// Forgets the current language, the dictionaries, the voice entries and the kept instances.
void ResetLanguageState();

}  // namespace yapboz
