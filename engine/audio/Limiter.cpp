/*
 * Applies one gain to all channels of a frame, which keeps their balance, and carries that gain
 * from one Process call to the next.
 */
#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(float ceiling, float releaseSeconds, int sampleRate)
    : ceiling_(ceiling),
      recovery_(1.0f - std::exp(-1.0f / std::max(1.0f, releaseSeconds * static_cast<float>(sampleRate)))) {}

void Limiter::Process(float* samples, std::size_t frames, int channels) {
    if (channels <= 0) return;
    const auto width = static_cast<std::size_t>(channels);
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * width;
        float peak = 0;
        for (std::size_t c = 0; c < width; ++c) {
            // An infinite sample would drive the gain to 0 and mute the frames after it.
            if (!std::isfinite(frame[c])) frame[c] = 0;
            peak = std::max(peak, std::fabs(frame[c]));
        }
        gain_ += (1.0f - gain_) * recovery_;
        // With a ceiling of 0.89, a peak of 2 sets the gain to 0.445.
        if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak;
        // The clamp only catches the last bit of rounding in ceiling / peak * sample.
        for (std::size_t c = 0; c < width; ++c) frame[c] = std::clamp(frame[c] * gain_, -ceiling_, ceiling_);
    }
}

}  // namespace engine
