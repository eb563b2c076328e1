#include "game/puzzle/BalonPatlama.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"

namespace yapboz {
using namespace engine;

namespace {
double Length(const AudioSource* a) { return a && a->clip ? a->clip->length : 0.0; }
}  // namespace

void BalonPatlama::Start() {
    Ref<MainCameraComponents> controller = MainCameraController();
    balonTipi = controller->balonTipi;
    aus = GetComponent<AudioSource>();
    StartCoroutine(PatlamaActions());
}

Routine BalonPatlama::PatlamaActions() {
    double w = Length(aus.get());
    aus->Play();
    if (sayacSesCikma % 3 == 0 && balonTipi == BalonTipi::hayvan) {
        auto* extra = gameObject().AddComponent<AudioSource>();
        extra->loop = false;
        extra->playOnAwake = false;
        extra->clip = clips.at(static_cast<std::size_t>(Random::Range(0, static_cast<int>(clips.size()))));
        extra->Play();
        w = Length(aus.get()) > Length(extra) ? Length(aus.get()) : Length(extra);
    }
    ++sayacSesCikma;
    co_await WaitForSeconds(w);
    Destroy(&gameObject());
}

}  // namespace yapboz
