/*
 * Feeds sine tones through the Limiter and checks the peaks that come out. Quiet input must come
 * back bit for bit, loud input must stay at or under the 0.89 ceiling, and the gain must recover
 * once the input is quiet. The gain carries over between Process calls, so the recovery check
 * needs the loud block first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Limiter.h"

using engine::Limiter;

namespace {
// Returns interleaved stereo, two samples a frame, with the second channel the negative of the
// first.
std::vector<float> Tone(float amplitude, int frames) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
        float s = amplitude * std::sin(2 * 3.14159265f * 440 * static_cast<float>(i) / 44100);
        out.push_back(s);
        out.push_back(-s);
    }
    return out;
}
float Peak(const std::vector<float>& v, std::size_t from = 0) {
    float p = 0;
    for (std::size_t i = from; i < v.size(); ++i) p = std::max(p, std::fabs(v[i]));
    return p;
}
}  // namespace

TEST(Limiter, QuietSoundPassesUntouched) {
    Limiter limiter(0.89f, 0.25f, 44100);
    std::vector<float> tone = Tone(0.5f, 4410), original = tone;
    // Process takes a count of frames, so the sample count is halved.
    limiter.Process(tone.data(), tone.size() / 2, 2);
    EXPECT_EQ(tone, original);
}

TEST(Limiter, SumsPastFullScaleStayUnderTheCeilingAndTheGainComesBack) {
    Limiter limiter(0.89f, 0.25f, 44100);
    std::vector<float> loud = Tone(3.0f, 4410);
    // Odd indexes are the second channel, here of frames 50 and 51.
    loud[101] = 1e30f;  // one absurd sample
    loud[103] = NAN;
    limiter.Process(loud.data(), loud.size() / 2, 2);
    EXPECT_LE(Peak(loud), 0.89f);
    EXPECT_GT(Peak(loud, loud.size() / 2), 0.25f) << "the tone goes on, quieter";

    // Two seconds of quiet afterwards: the gain is back near unity.
    std::vector<float> quiet = Tone(0.1f, 88200);
    limiter.Process(quiet.data(), quiet.size() / 2, 2);
    EXPECT_GT(limiter.gain(), 0.99f);
}
