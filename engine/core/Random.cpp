/*
 * Draws numbers from one process-wide generator that starts from a fixed seed, so the sequence
 * repeats even without a call to Seed. The real Range scales a value() draw.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
SplitMix64 g_generator(0x9E3779B97F4A7C15ull);

std::uint64_t SplitMix() { return g_generator.Next(); }
}  // namespace

void Random::Seed(std::uint64_t seed) { g_generator = SplitMix64(seed * 0x2545F4914F6CDD1Dull + 1); }
std::uint64_t Random::NextBits() { return SplitMix(); }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range uses up no draw, so later results are unaffected.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since a span such as INT_MIN to INT_MAX would overflow int.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(SplitMix() % span));
}

float Random::value() {
    // 2^24 + 1 steps so that both 0 and 1 can come out.
    return static_cast<float>(SplitMix() % 16777217ull) / 16777216.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
