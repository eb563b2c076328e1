/*
 * Sets up the language objects, rebuilds the dictionaries for a category and clears the shared
 * state, which the resets reach through static calls and so without a living object.
 */
#include "game/language/LanguageObjects.h"

#include <exception>

#include "engine/core/Log.h"

#include "game/language/Diller.h"
#include "game/language/FontAyarlayici.h"
#include "game/language/Sesler.h"

namespace yapboz {
using namespace engine;

void CreateLanguageObjects() {
    // Diller comes first: Sesler reads the language it chooses.
    Object* language = Object::Create("language_object");
    language->tag(Diller::kTag);
    language->AddComponent<Diller>();
    language->AddComponent<Sesler>();
    Object::Create("font_ayarlayici")->AddComponent<FontAyarlayici>();
}

void OpenCategory(YapbozTurleri category) {
    // Set before the rebuild, which works for the current category; it stays set even when the
    // rebuild throws.
    YapbozTur::yapbozTuru = category;
    try {
        Diller::DilDosyasiAl();
    } catch (const std::exception& e) {
        Log::Error(std::string("Diller.DilDosyasiAl: ") + e.what());
    }
}

void ResetLanguageState() {
    Diller::ResetForNewRun();
    Sesler::ResetForNewRun();
    FontAyarlayici::ResetForNewRun();
}

}  // namespace yapboz
