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
    // Game time since start, in seconds; timed waits are measured against it. It stands still
    // while the game is paused.
    static double time();
    // Time since start that runs on through pauses (clamped like deltaTime): for what goes on
    // while the game is paused, and for whoever drives the frames.
    static double unscaledTime();

    // Engine side: start a new frame that lasted `rawDelta` seconds of wall or simulated time;
    // a paused frame leaves game time where it was (deltaTime 0).
    static void BeginFrame(float rawDelta, bool paused = false);
    static void Reset();
};

}  // namespace engine
