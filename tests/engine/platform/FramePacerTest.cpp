// The pacing arithmetic on a simulated clock: frames that take their time, sleeps in whole
// milliseconds that overshoot a little, as SDL_Delay's do.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/platform/FramePacer.h"

using engine::FramePacer;

namespace {

struct PacedRun {
    double first = 0, last = 0;  // when the first and the last frame went out
    int frames = 0;
    int longestSleepMs = 0;
    double rate() const { return (frames - 1) / (last - first); }
};

// Frames from `start` until `until`, each taking work(frame) seconds before it asks to sleep.
template <typename Work>
PacedRun Simulate(FramePacer& pacer, double start, double until, double period, Work work) {
    PacedRun r;
    double now = start;
    while (now < until) {
        const int ms = pacer.SleepMs(now, period);
        r.longestSleepMs = std::max(r.longestSleepMs, ms);
        if (ms > 0) now += ms / 1000.0 + 0.00008;  // a sleep wakes a little after it was due
        if (r.frames++ == 0) r.first = now;
        r.last = now;
        now += work(r.frames);
    }
    return r;
}

TEST(FramePacer, HoldsSixtyFramesASecondToAFractionWhateverTheFramesCost) {
    const std::vector<std::vector<double>> costs = {{0.0}, {0.0021}, {0.0049, 0.0013, 0.0102}, {0.0159, 0.0005}};
    for (const auto& cost : costs) {
        FramePacer pacer;
        const PacedRun r = Simulate(pacer, 100.0, 160.0, 1.0 / 60, [&](int frame) { return cost[static_cast<std::size_t>(frame) % cost.size()]; });
        EXPECT_NEAR(r.rate(), 60.0, 0.05) << "frames costing " << cost[0] << " s and on";
    }
}

TEST(FramePacer, ALateFrameStartsAfreshInsteadOfRushingToCatchUp) {
    FramePacer pacer;
    Simulate(pacer, 0.0, 1.0, 1.0 / 60, [](int) { return 0.002; });
    // A stall of half a second (a scene load): the frame after it goes out at once ...
    EXPECT_EQ(pacer.SleepMs(1.5, 1.0 / 60), 0);
    // ... and the next one a whole period later, not at once to make up the frames missed.
    EXPECT_EQ(pacer.SleepMs(1.502, 1.0 / 60), 15);
}

TEST(FramePacer, ANewPeriodTakesOverAtOnce) {
    FramePacer pacer;
    Simulate(pacer, 0.0, 1.0, 1.0 / 60, [](int) { return 0.001; });
    const PacedRun hidden = Simulate(pacer, 1.0, 11.0, 0.1, [](int) { return 0.001; });  // a minimised window
    EXPECT_NEAR(hidden.rate(), 10.0, 0.05);
    EXPECT_EQ(hidden.longestSleepMs, 99);
}

TEST(FramePacer, RestartLetsTheNextFrameGoAtOnce) {
    FramePacer pacer;
    EXPECT_EQ(pacer.SleepMs(5.0, 1.0 / 60), 0);
    EXPECT_EQ(pacer.SleepMs(5.001, 1.0 / 60), 16);
    pacer.Restart();
    EXPECT_EQ(pacer.SleepMs(5.002, 1.0 / 60), 0);
}

}  // namespace
