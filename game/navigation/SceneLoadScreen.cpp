/*
 * Keeps one loading screen for the run and lets static calls show or query it; Update, while the
 * screen is active, hides it once the stored load is done.
 */
#include "game/navigation/SceneLoadScreen.h"

#include "game/common/SingleInstance.h"

namespace yapboz {
using namespace engine;

void SceneLoadScreen::Show() {
    if (Object* o = thisObejct.get()) o->SetActive(true);
}

bool SceneLoadScreen::Showing() {
    Object* o = thisObejct.get();
    return o && o->activeInHierarchy();
}

void SceneLoadScreen::Awake() {
    // Only the kept instance publishes its object, so Show cannot reach a duplicate.
    if (KeepSingleInstance(instance, this)) thisObejct = &gameObject();
}

void SceneLoadScreen::Start() { gameObject().SetActive(false); }

void SceneLoadScreen::Update() {
    if (asyncOperation && asyncOperation->isDone()) {
        gameObject().SetActive(false);
        asyncOperation.reset();
    }
}

void SceneLoadScreen::ResetForNewRun() {
    asyncOperation.reset();
    instance.reset();
    thisObejct.reset();
}

}  // namespace yapboz
