#pragma once
// The chime of one star: plays its sound once and removes its object when the sound is over.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace yapboz {

class YildizSoundEnd : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::AudioSource> aus_;
};

}  // namespace yapboz
