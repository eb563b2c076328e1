/*
 * Starts the sound, then polls it every frame; an object with no audio source is removed at its
 * first update.
 */
#include "game/stars/YildizSoundEnd.h"

#include "engine/core/Object.h"

namespace yapboz {
using namespace engine;

void YildizSoundEnd::Start() {
    aus_ = GetComponent<AudioSource>();
    if (AudioSource* a = aus_.get()) a->Play();
}

void YildizSoundEnd::Update() {
    AudioSource* a = aus_.get();
    if (!a || !a->isPlaying()) Destroy(&gameObject());
}

}  // namespace yapboz
