#pragma once
// A soft sound when the child takes a piece and another when a piece is given back (let go away
// from its place), so the child hears that the game felt the touch. Snapping has its own sound.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace yapboz {

class ParcaSesi : public engine::Component {
public:
    engine::Ref<engine::AudioSource> alma;     // taken
    engine::Ref<engine::AudioSource> birakma;  // on its way back home

    void Update() override;

private:
    bool wasHeld_ = false;
};

}  // namespace yapboz
