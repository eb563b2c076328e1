/*
 * Keeps one shared set of frame clocks, advanced by BeginFrame and read through the getters, whose
 * values hold still between frames.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
struct State {
    float delta = 0;
    float smooth = 0;
    std::int64_t frames = 0;
    double time = 0;
    double unscaled = 0;
};
State g;
}  // namespace

float Time::deltaTime() { return g.delta; }
float Time::smoothDeltaTime() { return g.smooth; }
std::int64_t Time::frameCount() { return g.frames; }
double Time::time() { return g.time; }
double Time::unscaledTime() { return g.unscaled; }

void Time::BeginFrame(float rawDelta, bool paused) {
    // Negative deltas become 0 and a 0.5 s hitch counts as a third of a second, for both clocks.
    const float delta = std::clamp(rawDelta, 0.0f, kMaximumDeltaTime);
    g.unscaled += delta;
    g.delta = paused ? 0.0f : delta;
    // Smoothing hides single long frames from things that ease toward a target.
    if (!paused) g.smooth = g.frames == 0 ? g.delta : g.smooth + (g.delta - g.smooth) * 0.2f;
    g.time += g.delta;
    ++g.frames;
}

void Time::Reset() { g = State{}; }

}  // namespace engine
