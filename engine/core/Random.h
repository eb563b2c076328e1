#pragma once
// Seeded random draws. Integer draws from a to b give a..b-1 (a when b <= a); real draws give a..b
// inclusive. The mapping is our own, so one seed repeats a run on every standard library.
#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // 0..1 inclusive
    static std::uint64_t NextBits();
};

}  // namespace engine
