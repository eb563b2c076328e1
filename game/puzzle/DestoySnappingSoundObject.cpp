#include "game/puzzle/DestoySnappingSoundObject.h"

#include "engine/core/Object.h"

namespace yapboz {
using namespace engine;

void DestoySnappingSoundObject::Start() {
    audioSource = GetComponent<AudioSource>();
    StartCoroutine(Play());
}

Routine DestoySnappingSoundObject::Play() {
    audioSource->Play();
    // A missing clip counts as silence, so the object still goes instead of piling up.
    const double length = audioSource->clip ? audioSource->clip->length : 0.0;
    co_await WaitForSeconds(length);
    Destroy(&gameObject());
}

}  // namespace yapboz
