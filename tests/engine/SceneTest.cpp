/*
 * Checks scene switching, template copies, object lookups and transforms against one engine
 * fixture that knows two scenes, home and puzzle. The scene builders attach labelled recorders,
 * whose callbacks end up in a shared journal that the switch test compares line by line. A test
 * loads a first scene, requests another and then runs frames, since the switch happens inside a
 * frame and not in the request. The journal and the keeper's static reference outlive a single
 * test, so SetUp resets both.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "tests/engine/Recorder.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;
using Lines = std::vector<std::string>;

namespace {

// Survives loads as a single instance, the way the game's run-long objects do.
class Keeper : public Component {
public:
    static inline Ref<Keeper> instance;
    void Awake() override {
        // Loading home again builds a second keeper, which finds the reference taken, destroys its
        // own object and returns before it could replace the first.
        if (instance && instance.get() != this) {
            Destroy(&gameObject());
            return;
        }
        instance = this;
        // Without this the switch to puzzle would destroy the keeper along with home's other
        // object.
        DontDestroyOnLoad(&gameObject());
    }
};

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        Keeper::instance.reset();
        Log::MuteStderr(true);
        engine.RegisterScene("home", [] {
            Object* k = Object::Create("keeper");
            k->AddComponent<Keeper>();
            auto* r = k->AddComponent<Recorder>();
            r->label = "keeper";
            // Keeps per-frame callbacks out of the journal, so that an exact list of lines can be
            // expected after a frame has run.
            r->recordFrames = false;
            Object* h = Object::Create("home-object");
            auto* hr = h->AddComponent<Recorder>();
            hr->label = "home";
            hr->recordFrames = false;
        });
        engine.RegisterScene("puzzle", [] {
            auto* r = Object::Create("puzzle-object")->AddComponent<Recorder>();
            r->label = "puzzle";
            r->recordFrames = false;
        });
    }
    void TearDown() override { Log::MuteStderr(false); }
    Engine engine;
};

}  // namespace

TEST_F(Scenes, LoadSwitchesAtAFrameBoundaryAtLeastOneFrameLater) {
    engine.LoadFirstScene("home");
    auto op = SceneManager::LoadSceneAsync("puzzle");
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "home");
    engine.Frame(0.01f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "puzzle");
}

TEST_F(Scenes, ALoadWaitsWhileItsSceneIsNotReadyAndSwitchesInTheFrameItIs) {
    engine.LoadFirstScene("home");
    bool arrived = false;
    std::vector<std::string> asked;
    // Set after the first load, so only the puzzle request is asked about: once in each frame it
    // waits, hence three entries after three frames.
    engine.sceneReady = [&](const std::string& scene) {
        asked.push_back(scene);
        return arrived;
    };
    auto op = SceneManager::LoadSceneAsync("puzzle");
    engine.RunFrames(3);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "home");
    EXPECT_EQ(asked, (Lines{"puzzle", "puzzle", "puzzle"}));
    arrived = true;
    engine.Frame(0.01f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "puzzle");
}

TEST_F(Scenes, SwitchDestroysOldObjectsBuildsNewThenNotifiesBeforeTheFirstFrame) {
    engine.LoadFirstScene("home");
    engine.Frame(0.01f);
    // Drops what home recorded while it was built and started, leaving only the switch itself.
    Journal().clear();
    std::vector<std::string> events;
    SceneManager::activeSceneChanged().Subscribe(
        [&](const Scene& a, const Scene& b) { events.push_back("changed " + a.name + "->" + b.name); });
    SceneManager::sceneLoaded().Subscribe([&](const Scene& s) { events.push_back("loaded " + s.name); });
    SceneManager::LoadSceneAsync("puzzle");
    engine.Frame(0.01f);
    // The keeper has no OnDisable or OnDestroy line because it outlives home, yet it still hears
    // both notifications. Start comes last, after the new scene has been announced.
    EXPECT_EQ(Journal(), (Lines{"home:OnDisable", "home:OnDestroy", "puzzle:Awake", "puzzle:OnEnable",
                                "keeper:OnActiveSceneChanged(home,puzzle)", "puzzle:OnActiveSceneChanged(home,puzzle)",
                                "keeper:OnSceneLoaded(puzzle)", "puzzle:OnSceneLoaded(puzzle)", "puzzle:Start"}));
    EXPECT_EQ(events, (Lines{"changed home->puzzle", "loaded puzzle"}));
    EXPECT_NE(Object::Find("keeper"), nullptr);
    EXPECT_EQ(Object::Find("home-object"), nullptr);
}

TEST_F(Scenes, ReloadingTheStartSceneKeepsOneSurvivingInstance) {
    engine.LoadFirstScene("home");
    Keeper* first = Keeper::instance.get();
    engine.Frame(0.01f);
    SceneManager::LoadSceneAsync("puzzle");
    engine.Frame(0.01f);
    SceneManager::LoadSceneAsync("home");
    engine.Frame(0.01f);
    // Lets a whole frame pass after the switch before the keepers are counted.
    engine.Frame(0.01f);
    int keepers = 0;
    for (Object* o : engine.AllObjects()) keepers += o->name() == "keeper";
    EXPECT_EQ(keepers, 1);
    // The count alone would also be 1 if the new keeper had replaced the old one, so the identity
    // is compared too.
    EXPECT_EQ(Keeper::instance.get(), first);
    EXPECT_NE(Object::Find("home-object"), nullptr);
}

TEST_F(Scenes, UnknownSceneCannotBeLoadedAndSaysSo) {
    EXPECT_FALSE(SceneManager::CanBeLoaded("nowhere"));
    EXPECT_TRUE(SceneManager::CanBeLoaded("puzzle"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("nowhere"), nullptr);
    EXPECT_TRUE(Log::Contains("nowhere"));
}

TEST_F(Scenes, TwoLoadsInARowSwitchOneAfterTheOther) {
    engine.LoadFirstScene("home");
    auto a = SceneManager::LoadSceneAsync("puzzle");
    auto b = SceneManager::LoadSceneAsync("home");
    // One frame completes one request: the first takes effect here, the second stays pending until
    // the next frame.
    engine.Frame(0.01f);
    EXPECT_TRUE(a->isDone());
    EXPECT_FALSE(b->isDone());
    engine.Frame(0.01f);
    EXPECT_TRUE(b->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "home");
}

TEST_F(Scenes, TemplatesAreCopiedAtAPositionOrUnderAParent) {
    engine.RegisterTemplate("Prefabs/Star", [] {
        Object* s = Object::Create("star");
        Object::Create("glow", s)->transform().localPosition({0, 1, 0});
        return s;
    });
    Object* parent = Object::Create("parent");
    parent->transform().position({10, 0, 0});
    // The turn by 90 degrees takes glow's offset from (0, 1) to (-1, 0), so its world x is 1 - 1 =
    // 0.
    Object* a = Instantiate(LoadTemplate("Prefabs/Star"), Vec3(1, 2, 0), 90);
    Object* b = Instantiate(LoadTemplate("Prefabs/Star"), parent);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->transform().position(), Vec3(1, 2, 0));
    EXPECT_NEAR(a->GetChild(0)->transform().position().x, 0.0f, 1e-5);  // rotated 90 degrees
    EXPECT_EQ(b->parent(), parent);
    EXPECT_EQ(b->transform().position(), Vec3(10, 0, 0));
    EXPECT_FALSE(LoadTemplate("Prefabs/Missing"));
    // A missing template gives an empty result that Instantiate accepts, answering with null.
    EXPECT_EQ(Instantiate(LoadTemplate("Prefabs/Missing")), nullptr);
}

TEST_F(Scenes, LookupsSeeActiveObjectsOnlyInCreationOrder) {
    Object* a = Object::Create("same");
    a->tag("t");
    Object* b = Object::Create("same");
    b->tag("t");
    Object* hiddenParent = Object::Create("hidden-parent");
    Object* c = Object::Create("under-hidden", hiddenParent);
    c->tag("t");
    hiddenParent->SetActive(false);
    EXPECT_EQ(Object::Find("same"), a);
    a->SetActive(false);
    EXPECT_EQ(Object::Find("same"), b);
    EXPECT_EQ(Object::FindWithTag("t"), b);
    // The first object is inactive itself and the third through its parent, so only the second is
    // left.
    EXPECT_EQ(Object::FindGameObjectsWithTag("t"), std::vector<Object*>{b});
    EXPECT_EQ(Object::Find("under-hidden"), nullptr);
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
}

TEST_F(Scenes, WorldAndLocalTransformsAgreeThroughTheHierarchy) {
    Object* p = Object::Create("p");
    p->transform().position({2, 0, 0});
    p->transform().rotation(90);
    p->transform().localScale({2, 2, 1});
    Object* c = Object::Create("c", p);
    c->transform().localPosition({1, 0, 0});
    // The local point (1, 0) is scaled to (2, 0), rotated to (0, 2) and moved by the parent's (2,
    // 0), which gives (2, 2).
    Vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    // Setting a world position has to undo the parent's transform: (5, 5) less (2, 0) is (3, 5),
    // rotated back (5, -3), and halved (2.5, -1.5) as the local position.
    c->transform().position({5, 5, 0});
    EXPECT_NEAR(c->transform().position().x, 5, 1e-5);
    EXPECT_NEAR(c->transform().position().y, 5, 1e-5);
    EXPECT_EQ(c->transform().lossyScale(), Vec3(2, 2, 1));
    c->SetParent(nullptr);  // keeps its world position
    EXPECT_NEAR(c->transform().position().x, 5, 1e-5);
}
