#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
struct State {
    float delta = 0;
    float smooth = 0;
    std::int64_t frames = 0;
    double time = 0;
};
State g;
}  // namespace

float Time::deltaTime() { return g.delta; }
float Time::smoothDeltaTime() { return g.smooth; }
std::int64_t Time::frameCount() { return g.frames; }
double Time::time() { return g.time; }

void Time::BeginFrame(float rawDelta) {
    g.delta = std::clamp(rawDelta, 0.0f, kMaximumDeltaTime);
    // Smoothing hides single long frames from things that ease toward a target.
    g.smooth = g.frames == 0 ? g.delta : g.smooth + (g.delta - g.smooth) * 0.2f;
    g.time += g.delta;
    ++g.frames;
}

void Time::Reset() { g = State{}; }

}  // namespace engine
