#pragma once
// Frame time as the game reads it. The engine's loop advances it; the game only reads it.
#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    static float deltaTime();
    static float smoothDeltaTime();
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static std::int64_t frameCount();
    // Game time since start, in seconds; timed waits are measured against it.
    static double time();

    // Engine side: start a new frame that lasted `rawDelta` seconds of wall or simulated time.
    static void BeginFrame(float rawDelta);
    static void Reset();
};

}  // namespace engine
