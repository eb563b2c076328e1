/*
 * Drives an Animator's scale pulses frame by frame and compares the object's local scale with
 * worked-out values. The fixture builds one object at rest scale (2, 2, 1) with a half-second
 * pulse named "pop", and each test then plays a state, runs frames and reads the scale back. Log
 * is shared by the tests, so it is cleared before each one.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

using namespace engine;

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Log::MuteStderr(true);
        counter = Object::Create("counter");
        // A resting scale other than 1 shows that a pulse multiplies the object's own scale: the
        // 1.5 peak must read 2 * 1.5 = 3.
        counter->transform().localScale({2, 2, 1});
        animator = counter->AddComponent<Animator>();
        animator->AddScalePulse("pop", 1.5f, 0.5f);
    }
    void TearDown() override { Log::MuteStderr(false); }

    Engine engine;
    Object* counter = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PulseGrowsToItsPeakMidwayAndEndsExactlyAtTheRestingScale) {
    engine.RunFrames(1);
    animator->Play("pop");
    float peak = 0;
    // At 60 frames a second the pulse lasts 30 frames, so after 29 it must still be playing, and
    // the two frames below carry it past its end.
    for (int i = 0; i < 29; ++i) {
        engine.RunFrames(1);
        peak = std::max(peak, counter->transform().localScale().x);
    }
    EXPECT_NEAR(peak, 3.0f, 0.01f);
    EXPECT_TRUE(animator->IsPlaying());
    engine.RunFrames(2);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(counter->transform().localScale(), Vec3(2, 2, 1));
}

TEST_F(AnimatorTest, ReplayingMidPulseRestartsItWithoutCreepingTheSizeUp) {
    engine.RunFrames(1);
    for (int i = 0; i < 10; ++i) {  // a star every few frames, as when balloons pop quickly
        animator->Play("pop");
        engine.RunFrames(7);
    }
    EXPECT_EQ(animator->playCount(), 10);
    // Each replay comes 7 frames into a 30-frame pulse. If a restart took the enlarged scale as
    // its new base, the peaks would multiply past 3.
    EXPECT_LT(counter->transform().localScale().x, 3.01f);
    engine.RunFrames(40);
    EXPECT_EQ(counter->transform().localScale(), Vec3(2, 2, 1));
}

TEST_F(AnimatorTest, TargetCanBeAnotherObjectAndHidingMidPulseRestoresIt) {
    Object* panel = Object::Create("panel", counter);
    animator->target = panel;
    engine.RunFrames(1);
    animator->Play("pop");
    engine.RunFrames(10);
    EXPECT_GT(panel->transform().localScale().x, 1.0f);
    EXPECT_EQ(counter->transform().localScale(), Vec3(2, 2, 1));

    // No frame runs before the checks, so hiding must itself put the scale back.
    counter->SetActive(false);
    EXPECT_EQ(panel->transform().localScale(), Vec3(1, 1, 1));
    EXPECT_FALSE(animator->IsPlaying());
}

TEST_F(AnimatorTest, AnUnknownStateIsLoggedAndChangesNothing) {
    animator->Play("nope");
    EXPECT_TRUE(Log::Contains("no state named \"nope\""));
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(animator->playCount(), 0);
}

TEST_F(AnimatorTest, TheDefaultStatePlaysEachTimeTheObjectShowsAndALoopRunsUntilHidden) {
    animator->AddScalePulse("bob", 1.2f, 0.4f, true);
    animator->defaultState = "bob";
    // The object was already showing when defaultState was set, so it is hidden and shown again to
    // start "bob".
    counter->SetActive(false);
    counter->SetActive(true);
    EXPECT_EQ(animator->currentState(), "bob");
    engine.RunFrames(1);
    // Both start outside the 2.0 to 2.4 range, so the first frame replaces them. A round is 0.4 s
    // or 24 frames, and 120 frames make the five.
    float low = 10, high = 0;
    for (int i = 0; i < 120; ++i) {  // five rounds
        engine.RunFrames(1);
        low = std::min(low, counter->transform().localScale().x);
        high = std::max(high, counter->transform().localScale().x);
    }
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_NEAR(high, 2.4f, 0.02f);
    EXPECT_NEAR(low, 2.0f, 0.02f);

    counter->SetActive(false);
    EXPECT_EQ(counter->transform().localScale(), Vec3(2, 2, 1));
    counter->SetActive(true);
    EXPECT_EQ(animator->playCount(), 2);
}

}  // namespace
