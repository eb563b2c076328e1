/*
 * Plays one shared click through the kept instance; a press with no instance, source or clip stays
 * silent.
 */
#include "game/navigation/ButonSesi.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/common/SingleInstance.h"

namespace yapboz {
using namespace engine;

void ButonSesi::Awake() { KeepSingleInstance(instance, this); }

void ButonSesi::Cal() {
    ButonSesi* b = instance.get();
    if (!b) return;
    if (AudioSource* s = b->ses.get(); s && s->clip) s->PlayOneShot(s->clip);
}

void TiklamaSesi::OnMouseDown() {
    auto* button = GetComponent<Button>();
    // A missing Button counts as switched off.
    if (button && button->interactable) ButonSesi::Cal();
}

}  // namespace yapboz
