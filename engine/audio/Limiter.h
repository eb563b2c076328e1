#pragma once
// Keeps the mixed output under full scale. Many sounds at once (applause, praise, a call and a
// flurry of balloon pops) add up past what the device can play; clipped samples crackle. The
// limiter lowers the gain at once when a frame would pass the ceiling and lets it recover slowly,
// so loud moments get quieter instead of distorted.
#include <cstddef>

namespace engine {

class Limiter {
public:
    // ceiling: the largest magnitude let through; releaseSeconds: how long the gain takes to come
    // most of the way back after a peak.
    Limiter(float ceiling, float releaseSeconds, int sampleRate);

    // Interleaved float samples, `channels` to a frame, limited in place.
    void Process(float* samples, std::size_t frames, int channels);

    float gain() const { return gain_; }

private:
    float ceiling_;
    float recovery_;  // share of the way back to unity gain each frame
    float gain_ = 1;
};

}  // namespace engine
