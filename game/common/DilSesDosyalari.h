#pragma once
// One voice entry: a voice name and the audio player whose clip speaks it.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

namespace yapboz {

struct DilSesDosyalari {
    std::string ses_adi;
    engine::Ref<engine::AudioSource> ses_dosyasi;
};

}  // namespace yapboz
