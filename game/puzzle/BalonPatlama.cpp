/*
 * Start reads the puzzle's type from the main camera's controller, then a coroutine plays the
 * sounds, waits for them and destroys the object.
 */
#include "game/puzzle/BalonPatlama.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"

namespace yapboz {
using namespace engine;

void BalonPatlama::Start() {
    Ref<MainCameraComponents> controller = MainCameraController();
    balonTipi = controller->balonTipi;
    aus = GetComponent<AudioSource>();
    StartCoroutine(PatlamaActions());
}

Routine BalonPatlama::PatlamaActions() {
    double w = ClipLength(aus.get());
    aus->Play();
    // Tested before the increment, so counts 0, 3 and 6 qualify. Pops in other puzzles advance the
    // count too.
    if (sayacSesCikma % 3 == 0 && balonTipi == BalonTipi::hayvan) {
        auto* extra = gameObject().AddComponent<AudioSource>();
        extra->loop = false;
        extra->playOnAwake = false;
        extra->clip = clips.at(static_cast<std::size_t>(Random::Range(0, static_cast<int>(clips.size()))));
        extra->Play();
        // Waits for the longer clip: a 0.4 s pop with a 1.2 s extra keeps the object for 1.2 s.
        w = ClipLength(aus.get()) > ClipLength(extra) ? ClipLength(aus.get()) : ClipLength(extra);
    }
    ++sayacSesCikma;
    co_await WaitForSeconds(w);
    Destroy(&gameObject());
}

}  // namespace yapboz
