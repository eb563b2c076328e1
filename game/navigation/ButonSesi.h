#pragma once
// The short click a button gives the moment a finger presses it. One player lives for the whole
// run, so a click outlives the page that a press leaves; each button carries a TiklamaSesi that
// asks it to play.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/audio/AudioSource.h"

namespace yapboz {

class ButonSesi : public engine::Component {
public:
    static inline const char* kClip = "Sounds/click";
    static inline engine::Ref<ButonSesi> instance;
    engine::Ref<engine::AudioSource> ses;

    static void Cal();

    void Awake() override;

    static void ResetForNewRun() { instance.reset(); }
};

// On a button: clicks when a finger presses it, unless the button is switched off.
class TiklamaSesi : public engine::Component {
public:
    void OnMouseDown() override;
};

}  // namespace yapboz
