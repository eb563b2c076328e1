/*
 * Creates the objects behind the back key and the button click, and clears the navigation's static
 * state, which outlives the scene objects, by calling each class's own reset.
 */
#include "game/navigation/NavigationObjects.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "game/common/YapbozTur.h"
#include "game/navigation/AlertDialog.h"
#include "game/navigation/ButonSesi.h"
#include "game/navigation/GeriButton.h"
#include "game/navigation/SceneLoadScreen.h"

namespace yapboz {
using namespace engine;

void CreateBackKey() { Object::Create("GeriButton")->AddComponent<GeriButton>(); }

void CreateButtonClick() {
    Object* o = Object::Create("buton_sesi");
    auto* ses = o->AddComponent<AudioSource>();
    ses->clip = Resources::LoadAudioClip(ButonSesi::kClip);
    o->AddComponent<ButonSesi>()->ses = ses;
}

// A navigation class that gains static state needs its reset called here, or the next run starts
// with the previous run's values.
void ResetNavigationState() {
    YapbozTur::yapbozTuru = YapbozTurleri::None;
    GeriButton::ResetForNewRun();
    SceneLoadScreen::ResetForNewRun();
    AlertDialog::ResetForNewRun();
    ButonSesi::ResetForNewRun();
}

}  // namespace yapboz
