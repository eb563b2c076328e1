/*
 * Flies stars toward a counter in a small simulated engine and checks the count, the stored value,
 * the label, the pulse and the chime that result. The tests build a counter or a star through the
 * fixture's helpers, advance time by hand with Frame, RunFrames or RunSeconds, then read the
 * outcome. An arriving star raises the count in PlayerStats, and a counter in the scene shows it
 * and plays its growth. Flight advances in physics steps of 0.02 s, so the length given to a frame
 * decides how many steps a star takes in it.
 */
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/stars/YildizCanvas.h"
#include "game/stars/YildizMovement.h"
#include "game/stars/YildizSoundEnd.h"
#include "tests/game/stars/RewardFixture.h"

using namespace engine;
using namespace yapboz;

namespace {

class StarFlight : public rewardtest::RewardTest {
protected:
    // The base set-up has to run first, since the template is registered on the engine it
    // provides. The clip's 0.5 s is the length the chime test times itself against.
    void SetUp() override {
        RewardTest::SetUp();
        e->RegisterTemplate("Prefabs/TestChime", [] {
            Object* o = Object::Create("chime");
            o->AddComponent<AudioSource>()->clip = rewardtest::Clip(0.5);
            o->AddComponent<YildizSoundEnd>();
            return o;
        });
        // With the target at the origin, a star's start position is also its distance to fly.
        MainCameraComponents::yildizTargetPos = {0, 0, 0};
    }

    // The counter as the puzzle scene has it: label, growth state and its canvas component.
    void MakeCounter() {
        Object* canvas = Object::Create("yildiz_canvas");
        animator = canvas->AddComponent<Animator>();
        animator->AddScalePulse(YildizCanvas::kBuyumeState, 1.3f, 0.25f);
        Object* labelObject = Object::Create("yildiz_count_text", canvas);
        label = labelObject->AddComponent<RichText>();
        // The label is assigned only after AddComponent returns, so the component can't count on
        // it while it is being added.
        canvas->AddComponent<YildizCanvas>()->yildizCount = label.get();
        MainCameraComponents::yildizCountText = label.get();
    }

    // At the default hiz of 100 a star covers 100 × 0.02 = 2 units per physics step. Tests that
    // need it to stay in flight pass 0.01 and start it 100 units away. Without a chime name
    // yildizGameObject is left as it was.
    Object* MakeStar(Vec3 at, float hiz = 100, const char* chime = nullptr) {
        Object* star = Object::Create("star");
        star->transform().position(at);
        star->transform().localScale({0.3f, 0.3f, 0.3f});
        auto* m = star->AddComponent<YildizMovement>();
        m->hiz = hiz;
        if (chime) m->yildizGameObject = LoadTemplate(chime);
        return star;
    }

    int Count(const std::string& name) const {
        int n = 0;
        for (Object* o : e->AllObjects())
            if (o->name() == name) ++n;
        return n;
    }

    // These follow the counter made last: a second MakeCounter replaces both, so a test with two
    // counters keeps its own Refs to the first.
    Ref<Animator> animator;
    Ref<RichText> label;
};

TEST_F(StarFlight, FliesInStraightStepsAndOnArrivalAddsExactlyOneStar) {
    MakeCounter();
    PlayerStats::YildizCount(7);
    // Drops what setting the start count announced, leaving only the star's own change to compare.
    changes.clear();
    Ref<Object> star = MakeStar({6, 8, 0});  // 10 units away, 2 per physics step

    e->RunFrames(1);  // Start; the frame of 1/60 s holds no full physics step yet
    e->Frame(0.02f);
    EXPECT_NEAR(star->transform().position().x, 4.8f, 1e-4f);
    EXPECT_NEAR(star->transform().position().y, 6.4f, 1e-4f);
    for (int i = 0; i < 3; ++i) e->Frame(0.02f);
    EXPECT_TRUE(star);
    EXPECT_TRUE(changes.empty());

    // Four steps have covered 8 of the 10 units, so the star is still 2 away, exactly one step.
    e->Frame(0.02f);  // the fifth step lands on the target
    EXPECT_FALSE(star);
    EXPECT_EQ(PlayerStats::YildizCount(), 8);
    EXPECT_EQ(changes, std::vector<int>{8});
    EXPECT_EQ(label->text(), "8");
    EXPECT_EQ(animator->playCount(), 1);
    EXPECT_TRUE(YildizCanvas::Buyume());
    EXPECT_EQ(Prefs::GetInt("yildiz_count", -1), 8);  // stored as it lands: nothing saved lately
}

TEST_F(StarFlight, ThreeStarsArrivingInOneStepAddThreeEachAnnouncedOnce) {
    MakeCounter();
    PlayerStats::YildizCount(1);
    changes.clear();
    // The distances are 1, 1 and about 1.41, all under the 2 units of one step, so the three land
    // together.
    MakeStar({1, 0, 0});
    MakeStar({0, 1, 0});
    MakeStar({-1, -1, 0});

    e->Frame(0.02f);

    EXPECT_EQ(PlayerStats::YildizCount(), 4);
    EXPECT_EQ(changes, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(label->text(), "4");
    EXPECT_EQ(animator->playCount(), 3);
}

TEST_F(StarFlight, AStarCountsOnceEvenWhenOneFrameHoldsSeveralPhysicsSteps) {
    MakeCounter();
    MakeStar({0, 0, 0});  // created at the target: arrives in its first step
    // The star stays at the target for all the steps of this frame, so arriving must count only
    // the first time.
    e->Frame(0.3f);       // fifteen physics steps before the end of the frame removes it
    EXPECT_EQ(PlayerStats::YildizCount(), 1);
    EXPECT_EQ(changes, std::vector<int>{1});
}

TEST_F(StarFlight, AStarAtTheHighestCountLeavesItThereEvenWhenTheFieldWasSetPastIt) {
    MakeCounter();
    // The second value is the largest int, where adding one before comparing with the maximum
    // would overflow.
    for (int start : {PlayerStats::kMaxYildizCount, 2147483647}) {
        SCOPED_TRACE(start);
        PlayerStats::yildizCount = start;  // as a stored value written from outside could leave it
        MakeStar({0, 0, 0});
        e->Frame(0.02f);
        EXPECT_EQ(PlayerStats::YildizCount(), PlayerStats::kMaxYildizCount);
    }
}

TEST_F(StarFlight, WithoutACounterInTheSceneTheStarStillCountsAndGoes) {
    Ref<Object> star = MakeStar({0.5f, 0, 0});
    e->Frame(0.02f);
    EXPECT_EQ(PlayerStats::YildizCount(), 1);
    EXPECT_FALSE(star);
    EXPECT_EQ(Log::Lines().size(), 0u);
}

TEST_F(StarFlight, PulseGrowsToItsPeakThenShrinksBackToTheStartScale) {
    Ref<Object> star = MakeStar({100, 0, 0}, 0.01f);
    float peak = 0;
    int frames = 0;
    while (frames < 400) {
        e->RunFrames(1);
        ++frames;
        peak = std::max(peak, star->transform().localScale().x);
        // The scale starts at 0.3, so the peak must have been seen first or the loop would end at
        // once. The 400 frames, about 6.7 s, only bound a pulse expected to take about 1.8 s.
        if (peak >= 0.6f && star->transform().localScale().x <= 0.3f) break;
    }
    EXPECT_FLOAT_EQ(peak, 0.6f);
    EXPECT_FLOAT_EQ(star->transform().localScale().x, 0.3f);
    // The scale moves as a three-component vector: 0.3·√3 up at 0.4 per second, then back at 1.
    EXPECT_NEAR(frames / 60.0, std::sqrt(3.0) * (0.3 / 0.4 + 0.3 / 1.0), 0.05);
    e->RunFrames(30);
    EXPECT_FLOAT_EQ(star->transform().localScale().x, 0.3f);
}

TEST_F(StarFlight, AStarAlreadyAtThePeakSizeSkipsThePulse) {
    Ref<Object> star = MakeStar({100, 0, 0}, 0.01f);
    // Set before the first frame, so the star already has this size when it starts.
    star->transform().localScale({0.8f, 0.8f, 0.8f});
    e->RunFrames(20);
    EXPECT_FLOAT_EQ(star->transform().localScale().x, 0.8f);
}

TEST_F(StarFlight, EachStarRingsItsChimeOnceAndTheChimeRemovesItselfWhenDone) {
    MakeStar({100, 0, 0}, 0.01f, "Prefabs/TestChime");
    MakeStar({-100, 0, 0}, 0.01f, "Prefabs/TestChime");
    e->RunFrames(1);
    ASSERT_EQ(Count("chime"), 2);
    Object* chime = nullptr;
    for (Object* o : e->AllObjects())
        if (o->name() == "chime") chime = o;
    EXPECT_TRUE(chime->GetComponent<AudioSource>()->isPlaying());

    // About 0.42 s have passed after this, short of the clip's 0.5 s; the next 0.2 s go beyond it.
    e->RunSeconds(0.4);
    EXPECT_EQ(Count("chime"), 2);
    e->RunSeconds(0.2);
    EXPECT_EQ(Count("chime"), 0);
}

TEST_F(StarFlight, CounterShowsTheCountFromItsFirstFrameAndFollowsEveryChange) {
    PlayerStats::YildizCount(12);
    MakeCounter();
    e->RunFrames(1);
    EXPECT_EQ(label->text(), "12");
    // No frame runs between this change and the check, so the label must be updated within the
    // call itself.
    PlayerStats::YildizCount(3);
    EXPECT_EQ(label->text(), "3");
}

TEST_F(StarFlight, SettingBuyumeToFalseAlsoPlaysTheGrowth) {
    MakeCounter();
    YildizCanvas::Buyume(false);
    EXPECT_EQ(animator->playCount(), 1);
    EXPECT_EQ(animator->currentState(), YildizCanvas::kBuyumeState);
    EXPECT_FALSE(YildizCanvas::Buyume());
}

TEST_F(StarFlight, TheCounterCreatedLastIsTheOneThatPulsesAndAGoneCounterListensNoMore) {
    MakeCounter();
    Ref<Animator> first = animator;
    Ref<RichText> firstLabel = label;
    MakeCounter();
    YildizCanvas::Buyume(true);
    EXPECT_EQ(first->playCount(), 0);
    EXPECT_EQ(animator->playCount(), 1);

    // Destroys the second canvas, the parent of the current label. Removal waits for the end of a
    // frame, hence the frame run before the count changes.
    Destroy(label->gameObject().parent());
    e->RunFrames(1);
    PlayerStats::YildizCount(5);  // must not reach the destroyed counter
    EXPECT_EQ(firstLabel->text(), "5");
    YildizCanvas::Buyume(true);   // the last counter is gone: the step is skipped
    // The first counter still follows the count, as its label shows, but does not take over the
    // pulse.
    EXPECT_EQ(first->playCount(), 0);
}

}  // namespace
