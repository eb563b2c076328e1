/*
 * Plays balloons through a small stand-alone scene, from their first frame to the end of the sound
 * they leave behind. The fixture registers templates for the pop, the particle and the stars, and
 * MakeBalloon wires them into each balloon. The kind of puzzle sits on the camera, which is made
 * when the scene loads. A tap replaces the balloon with a pop object, a particle and a star, and
 * the later tests listen to the pop object: which pops carry an extra sound, and how long the
 * object lasts.
 */
#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/puzzle/Balon.h"
#include "game/puzzle/BalonPatlama.h"
#include "game/puzzle/RandomGravity.h"
#include "tests/game/stars/RewardFixture.h"

using namespace engine;
using namespace yapboz;

namespace {

// A puzzle scene's share of the balloons: a camera with its controller, a pop template with a
// 0.2 s pop and two extra sounds (0.1 s, 0.6 s), a particle and two kinds of star.
class BalloonTest : public rewardtest::RewardTest {
protected:
    void SetUp() override {
        RewardTest::SetUp();
        e->RegisterTemplate("T/pop", [] {
            Object* o = Object::Create("pop");
            o->AddComponent<AudioSource>()->clip = rewardtest::Clip(0.2, "pop");
            auto* p = o->AddComponent<BalonPatlama>();
            // One extra is shorter than the 0.2 s pop and one is longer, so the lifetime test has
            // a meaningful answer whichever is drawn.
            p->clips = {rewardtest::Clip(0.1, "extra_short"), rewardtest::Clip(0.6, "extra_long")};
            return o;
        });
        e->RegisterTemplate("T/particle", [] { return Object::Create("particle"); });
        e->RegisterTemplate("T/star_a", [] { return Object::Create("star_a"); });
        e->RegisterTemplate("T/star_b", [] { return Object::Create("star_b"); });
        e->RegisterScene("puzzle", [this] { MakeCamera(); });
        e->LoadFirstScene("puzzle");
    }

    void MakeCamera() {
        Object* cam = Object::Create("Main Camera");
        cam->tag("MainCamera");
        cam->AddComponent<Camera>();
        // Copied from the fixture when the scene is built, so a change to tip takes effect only
        // after the scene is loaded again.
        cam->AddComponent<MainCameraComponents>()->balonTipi = tip;
    }

    Object* MakeBalloon(Vec3 at) {
        Object* b = Object::Create("balloon");
        b->transform().position(at);
        b->transform().localScale({0.5f, 0.5f, 1});
        auto* balon = b->AddComponent<Balon>();
        balon->yildizlar = {LoadTemplate("T/star_a"), LoadTemplate("T/star_b")};
        balon->patlama = LoadTemplate("T/pop");
        balon->patlama_particle = LoadTemplate("T/particle");
        b->AddComponent<RandomGravity>();
        return b;
    }

    // Finds objects by name, in the order AllObjects gives them; an empty result means there are
    // none.
    std::vector<Object*> Named(const std::string& name) const {
        std::vector<Object*> out;
        for (Object* o : e->AllObjects())
            if (o->name() == name) out.push_back(o);
        return out;
    }

    BalonTipi tip = BalonTipi::hayvan;
};

TEST_F(BalloonTest, BeforeItsFirstFrameABalloonGetsASizeTouchARisingBodyAndATapBox) {
    std::vector<Object*> balloons;
    // Size and gravity are drawn at random, so twenty balloons test the limits better than one.
    for (int i = 0; i < 20; ++i) balloons.push_back(MakeBalloon({static_cast<float>(i), 0, 0}));
    Object* noBox = MakeBalloon({0, -3, 0});
    // Must be switched off before the first frame, which is when the tap box is added.
    noBox->GetComponent<RandomGravity>()->collider_ekle = false;
    e->RunFrames(1);

    for (Object* b : balloons) {
        Vec3 s = b->transform().localScale();
        EXPECT_GE(s.x, 0.45f);
        EXPECT_LE(s.x, 0.55f);
        // Equal offsets from the 0.5 set in MakeBalloon: width and height change together, so the
        // balloon keeps its shape.
        EXPECT_FLOAT_EQ(s.x - 0.5f, s.y - 0.5f);  // one draw for both
        // MakeBalloon set a depth of 1, so the first frame is expected to overwrite it.
        EXPECT_EQ(s.z, 0.0f);
        auto* rb = b->GetComponent<Rigidbody2D>();
        ASSERT_NE(rb, nullptr);
        EXPECT_EQ(b->GetComponent<RandomGravity>()->rb.get(), rb);
        EXPECT_EQ(rb->mass, 10.0f);
        EXPECT_EQ(rb->drag, 0.8f);
        EXPECT_EQ(rb->angularDrag, 0.05f);
        EXPECT_GE(rb->gravityScale, -0.9f);
        EXPECT_LE(rb->gravityScale, -0.65f);
        auto* box = b->GetComponent<BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
    }
    EXPECT_EQ(noBox->GetComponent<BoxCollider2D>(), nullptr);

    float y0 = balloons[0]->transform().position().y;
    e->RunSeconds(1);
    EXPECT_GT(balloons[0]->transform().position().y, y0 + 1.0f);  // negative gravity lifts it
}

TEST_F(BalloonTest, ATapPopsTheBalloonIntoOnePopOneBurstAndOneStarWhereItWas) {
    // A Ref turns false once its object is destroyed; a plain pointer would be left dangling and
    // could not be tested after the pop.
    Ref<Object> b = MakeBalloon({2, 1, 0});
    e->RunFrames(1);
    // Possible only after the first frame, because that is when the body is added.
    b->GetComponent<Rigidbody2D>()->gravityScale = 0;  // held still, so "where it was" is known
    Vec3 p = b->transform().position();
    e->PressOn(b.get());
    Input::QueuePointerDown({0, 0});
    e->RunFrames(1);

    EXPECT_FALSE(b);
    ASSERT_EQ(Named("pop").size(), 1u);
    ASSERT_EQ(Named("particle").size(), 1u);
    // Either kind may be drawn, so both are gathered before the count is held to one.
    auto stars = Named("star_a");
    auto more = Named("star_b");
    stars.insert(stars.end(), more.begin(), more.end());
    ASSERT_EQ(stars.size(), 1u);
    for (Object* o : {Named("pop")[0], Named("particle")[0], stars[0]}) {
        EXPECT_TRUE(SamePosition(o->transform().position(), p)) << o->name();
        EXPECT_EQ(o->transform().rotation(), 0.0f);
    }
}

TEST_F(BalloonTest, EveryPopReleasesExactlyOneStarOfEitherKind) {
    std::map<std::string, int> kinds;
    for (int i = 0; i < 30; ++i) {
        Object* b = MakeBalloon({0, 0, 0});
        e->RunFrames(1);
        int before = static_cast<int>(Named("star_a").size() + Named("star_b").size());
        Tap(b);
        int after = static_cast<int>(Named("star_a").size() + Named("star_b").size());
        // Compares the counts on both sides of the tap, so stars left from earlier rounds do not
        // matter.
        EXPECT_EQ(after - before, 1);
    }
    EXPECT_GT(Named("star_a").size(), 0u);
    EXPECT_GT(Named("star_b").size(), 0u);
}

// Which pops of the run sound an extra: the counter runs across puzzles and balloon kinds.
class PopSounds : public BalloonTest {
protected:
    // Pops one balloon; true when its pop object carries the extra player.
    bool PopHasExtra() {
        Object* b = MakeBalloon({0, 0, 0});
        e->RunFrames(1);
        Tap(b);
        auto pops = Named("pop");
        // Pop objects of earlier rounds may still be sounding, so the last one listed is taken as
        // the new one.
        Object* pop = pops.back();
        auto players = pop->GetComponents<AudioSource>();
        EXPECT_TRUE(players[0]->isPlaying());
        // The size is tested first, which keeps players[1] from being read when the pop has only
        // its own player.
        return players.size() == 2 && players[1]->isPlaying() && !players[1]->loop && !players[1]->playOnAwake;
    }
};

// The extra falls on pops 1, 4, 7, 10 and so on. Pops 6 to 8 happen in a professions puzzle, so
// the one due at 7 stays silent but is still counted, and the next comes at 10, the second pop
// after the return to animals.
TEST_F(PopSounds, AnimalPuzzlesSoundTheExtraOnTheFirstPopAndEveryThirdAfterCountedAcrossPuzzles) {
    std::vector<bool> extra;
    for (int i = 0; i < 5; ++i) extra.push_back(PopHasExtra());
    tip = BalonTipi::meslek;  // another puzzle: professions never sound it but still count
    // Loading the scene again makes a new camera that carries the new kind; the two frames let the
    // load finish.
    e->LoadSceneAsync("puzzle");
    e->RunFrames(2);
    for (int i = 0; i < 3; ++i) extra.push_back(PopHasExtra());
    tip = BalonTipi::hayvan;
    e->LoadSceneAsync("puzzle");
    e->RunFrames(2);
    for (int i = 0; i < 3; ++i) extra.push_back(PopHasExtra());

    // pops:               1     2      3      4     5      6      7      8      9      10    11
    EXPECT_EQ(extra, (std::vector<bool>{true, false, false, true, false, false, false, false, false, true, false}));
    // All eleven pops are counted, the silent ones included.
    EXPECT_EQ(BalonPatlama::sayacSesCikma, 11);
}

TEST_F(PopSounds, APopObjectLastsAsLongAsItsLongestSound) {
    // With seed 7 the draws decide which extra plays; whichever it is, the object goes when the
    // longer of the pop (0.2 s) and that extra has ended, and not before.
    Object* b = MakeBalloon({0, 0, 0});
    e->RunFrames(1);
    Tap(b);
    Ref<Object> pop = Named("pop").back();
    auto players = pop->GetComponents<AudioSource>();
    ASSERT_EQ(players.size(), 2u);
    // With the 0.1 s extra the pop itself is longest at 0.2 s; with the other it is the extra at
    // 0.6 s.
    double longest = std::max(0.2, players[1]->clip->length);
    double elapsed = 1.0 / 60;  // the pop started in the tap's release frame
    // The limit of 2 s ends the loop if the object stays for good, and the check after it then
    // fails.
    while (pop && elapsed < 2) {
        e->RunFrames(1);
        elapsed += 1.0 / 60;
    }
    // Allows two and a half frames, about 0.04 s, since objects start and go on whole frames.
    EXPECT_NEAR(elapsed, longest, 2.5 / 60);

    Object* plain = MakeBalloon({0, 0, 0});  // the second pop: no extra, 0.2 s
    e->RunFrames(1);
    Tap(plain);
    Ref<Object> second = Named("pop").back();
    EXPECT_EQ(second->GetComponents<AudioSource>().size(), 1u);
    // Still there after 0.15 s and gone after 0.25 s: the two checks lie on either side of the 0.2
    // s sound.
    e->RunSeconds(0.15);
    EXPECT_TRUE(second);
    e->RunSeconds(0.1);
    EXPECT_FALSE(second);
}

}  // namespace
