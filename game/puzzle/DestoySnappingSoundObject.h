#pragma once
// The snap sound's own object: plays its sound once, then removes the object.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace yapboz {

class DestoySnappingSoundObject : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;

    void Start() override;

private:
    engine::Routine Play();
};

}  // namespace yapboz
