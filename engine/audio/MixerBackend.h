#pragma once
// The sound device through SDL_mixer. Every sound gets a mixer channel of its own, so many short
// effects overlap instead of cutting each other off; the master volume scales every channel,
// music included.
#include <memory>

#include "engine/audio/AudioSource.h"

namespace engine {

// Opens the audio device. Null, with a log line, when no device can be opened or one is already
// open. Install the result with AudioSource::SetBackend; it uninstalls itself when destroyed.
std::unique_ptr<AudioBackend> CreateMixerAudioBackend();

}  // namespace engine
