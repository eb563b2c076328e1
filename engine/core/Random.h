#pragma once
// Seeded random draws. Integer draws from a to b give a..b-1 (a when b <= a); real draws give a..b
// inclusive. The mapping is our own, so one seed repeats a run on every standard library.
#include <cstdint>

namespace engine {

// A small generator whose output is the same on every platform and standard library (std's
// distributions are not), for things that must look the same everywhere from one seed.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24); }  // 0..1
    float Signed() { return Unit() * 2.0f - 1.0f; }                                          // -1..1
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool Coin() { return (Next() >> 63) != 0; }

private:
    std::uint64_t state_;
};

class Random {
public:
    static void Seed(std::uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // 0..1 inclusive
    static std::uint64_t NextBits();
};

}  // namespace engine
