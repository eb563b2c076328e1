/*
 * Checks when coroutine sequences run, wait and end. A sequence belongs to the component that
 * starts it and runs at once up to its first wait, then goes on in later frames. It ends early
 * when it is stopped, when it throws, or when its owner is destroyed or deactivated. Notes carry
 * the frame number, so the tests compare timing as well as order.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/Recorder.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;
using Lines = std::vector<std::string>;

namespace {

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        Log::Clear();
        Log::MuteStderr(true);
        // Added outside a build, so Awake is noted under the default label before the next lines
        // run. The clear at the end of SetUp removes that line.
        owner = Object::Create("owner")->AddComponent<Recorder>();
        owner->recordFrames = false;
        owner->label = "o";
        engine.Frame(0.001f);  // owner has started
        Journal().clear();
    }
    void TearDown() override { Log::MuteStderr(false); }
    // SetUp has used frame 1, so a note made before a test runs a frame ends in "@1".
    void Note(const std::string& s) { Journal().push_back(s + "@" + std::to_string(Time::frameCount())); }

    Engine engine;
    Recorder* owner = nullptr;
};

}  // namespace

TEST_F(Routines, FirstStepRunsInsideTheStartingCall) {
    // The running coroutine reads its captures from this lambda object, so the lambda has to live
    // as long as the sequence. Calling a temporary lambda would leave it with a dangling this.
    auto seq = [this]() -> Routine {
        Note("first");
        co_await WaitForFrame();
        Note("second");
    };
    RoutineHandle h = owner->StartCoroutine(seq());
    EXPECT_EQ(Journal(), (Lines{"first@1"}));
    EXPECT_TRUE(h.IsRunning());
    engine.Frame(0.01f);
    EXPECT_EQ(Journal(), (Lines{"first@1", "second@2"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, WaitForSecondsResumesInTheFirstFrameThatReachesTheTime) {
    auto seq = [this]() -> Routine {
        co_await WaitForSeconds(2);
        Note("after 2 s");
        // A zero wait still gives up the rest of the frame, hence @122 after @121.
        co_await WaitForSeconds(0);
        Note("zero wait still yields");
    };
    double start = Time::time();
    owner->StartCoroutine(seq());
    // One frame short of two seconds. Frame 1 from SetUp plus the 120 that complete the wait make
    // the note read @121.
    engine.RunFrames(119);
    EXPECT_TRUE(Journal().empty()) << Time::time() - start;
    engine.Frame(1.0f / 60);  // 120 frames of 1/60 s: exactly 2 s later
    EXPECT_EQ(Journal(), (Lines{"after 2 s@121"}));
    engine.Frame(1.0f / 60);
    EXPECT_EQ(Journal().back(), "zero wait still yields@122");
}

TEST_F(Routines, WaitUntilEndedGoesOnInThePhaseTheOtherEnds) {
    auto inner = [this]() -> Routine {
        co_await WaitForFrame();
        co_await WaitForFrame();
        Note("inner done");
    };
    auto outer = [this, inner]() -> Routine {
        RoutineHandle h = owner->StartCoroutine(inner());
        co_await WaitUntilEnded(h);
        Note("outer resumed");
        RoutineHandle finished;
        // A default handle refers to no sequence and counts as ended, so this wait costs no frame.
        co_await WaitUntilEnded(finished);  // nothing to wait for: goes straight on
        Note("no wait");
    };
    owner->StartCoroutine(outer());
    engine.RunFrames(2);
    // inner starts in frame 1 and resumes in frames 2 and 3. outer goes on within frame 3, not one
    // frame later.
    EXPECT_EQ(Journal(), (Lines{"inner done@3", "outer resumed@3", "no wait@3"}));
}

TEST_F(Routines, SequencesEndWithTheirOwnerDestroyedOrDeactivated) {
    bool destroyedRan = false, deactivatedRan = false;
    // The flag is a reference, so the test's variable has to outlive the sequence.
    auto longWait = [](bool& flag) -> Routine {
        co_await WaitForSeconds(1);
        flag = true;
    };
    Object* other = Object::Create("other");
    auto* r2 = other->AddComponent<Recorder>();
    RoutineHandle a = owner->StartCoroutine(longWait(destroyedRan));
    RoutineHandle b = r2->StartCoroutine(longWait(deactivatedRan));
    // Takes effect at the end of the frame, so a is checked after frames have run. Deactivation
    // ends b at once.
    Destroy(&owner->gameObject());
    other->SetActive(false);
    EXPECT_FALSE(b.IsRunning());
    engine.RunSeconds(2);
    EXPECT_FALSE(destroyedRan);
    EXPECT_FALSE(deactivatedRan);
    EXPECT_FALSE(a.IsRunning());
    other->SetActive(true);  // reactivation does not bring it back
    engine.RunSeconds(2);
    EXPECT_FALSE(deactivatedRan);
}

TEST_F(Routines, DeactivatingItsOwnObjectFromInsideEndsItSafely) {
    auto seq = [this]() -> Routine {
        co_await WaitForFrame();
        // The object goes inactive while its own sequence is executing. The code runs on to the
        // next co_await and is not resumed after that.
        owner->gameObject().SetActive(false);
        Note("still runs to the next wait");
        co_await WaitForFrame();
        Note("never");
    };
    owner->StartCoroutine(seq());
    engine.RunFrames(3);
    EXPECT_EQ(Journal(), (Lines{"o:OnDisable", "still runs to the next wait@2"}));
}

TEST_F(Routines, AnExceptionEndsOnlyThatSequenceAndIsLoggedWithItsComponent) {
    auto bad = []() -> Routine {
        co_await WaitForFrame();
        throw std::runtime_error("lost the clip");
    };
    auto good = [this]() -> Routine {
        co_await WaitForFrame();
        co_await WaitForFrame();
        Note("good goes on");
    };
    // Started before good, so it throws first in the frame, and good still has to be resumed after
    // it.
    owner->StartCoroutine(bad());
    owner->StartCoroutine(good());
    engine.RunFrames(2);
    EXPECT_TRUE(Log::Contains("Recorder.sequence: lost the clip"));
    EXPECT_EQ(Journal(), (Lines{"good goes on@3"}));
}

TEST_F(Routines, StopAndInactiveStart) {
    bool ran = false;
    auto seq = [&]() -> Routine {
        co_await WaitForFrame();
        ran = true;
    };
    RoutineHandle h = owner->StartCoroutine(seq());
    // Stopped while waiting for its first frame, so the line that sets ran is not reached.
    owner->StopCoroutine(h);
    engine.RunFrames(2);
    EXPECT_FALSE(ran);

    owner->gameObject().SetActive(false);
    // Returns a handle that is not running and logs the refusal; nothing is thrown.
    RoutineHandle none = owner->StartCoroutine(seq());
    EXPECT_FALSE(none.IsRunning());
    EXPECT_TRUE(Log::Contains("cannot start on an inactive object"));
}
