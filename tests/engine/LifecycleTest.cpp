// Each test here checks one line of the lifecycle contract written in engine/core/Engine.h.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/Recorder.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;
using Lines = std::vector<std::string>;

namespace {

// Recorders write their hooks as "label:Hook" lines into one shared journal, and the tests compare
// that journal with the order they expect. It outlives a test, so SetUp empties it.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        Log::Clear();
        Log::MuteStderr(true);
    }
    void TearDown() override { Log::MuteStderr(false); }

    // Inside a build, so Awake already sees the label.
    Recorder* Add(Object* o, const std::string& label, bool frames = true) {
        Engine::Current().BeginBuild();
        auto* r = o->AddComponent<Recorder>();
        r->label = label;
        // With this off, FixedUpdate and Update leave no lines, which keeps the journal short in
        // tests about other hooks. The onUpdate callback still runs.
        r->recordFrames = frames;
        Engine::Current().EndBuild();
        return r;
    }
    Engine engine;
};

// A camera so pointer tests can map screen to world: 1280x720, size 5 => 72 px per unit.
Object* MakeCamera() {
    Object* cam = Object::Create("cam");
    cam->tag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 5;
    return cam;
}

// Needs MakeCamera to have been called first, as it uses the main camera without a check.
Vec2 ScreenOf(Vec2 world) { return Camera::main()->WorldToScreenPoint(Vec3(world)).xy(); }

// The part before the wait runs inside StartCoroutine itself; the part after it runs in a later
// frame, once the Updates are done.
Routine Steps(Recorder* r) {
    r->Note("seq:first");
    co_await WaitForFrame();
    r->Note("seq:second");
}

}  // namespace

TEST_F(Lifecycle, FirstFrameRunsStartThenFixedThenUpdateThenSequences) {
    Object* o = Object::Create("o");
    Recorder* r = Add(o, "a");
    // Started from Start, so "seq:first" lands between Start and the first FixedUpdate.
    r->onStart = [r] { r->StartCoroutine(Steps(r)); };
    // Each frame lasts exactly one fixed step of 0.02 s, so each shows one FixedUpdate.
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    EXPECT_EQ(Journal(), (Lines{"a:Awake", "a:OnEnable", "a:Start", "a:seq:first",
                                "a:FixedUpdate", "a:Update", "a:FixedUpdate", "a:Update", "a:seq:second"}));
}

TEST_F(Lifecycle, StartRunsInCreationOrderAndTakesComponentsCreatedDuringIt) {
    Object* o = Object::Create("o");
    Recorder* first = Add(o, "first", false);
    Add(Object::Create("p"), "second", false);
    // Awake and OnEnable of the new component run at once, inside first's Start. Its own Start
    // joins the end of the queue, behind second, but still runs in this frame.
    first->onStart = [this] { Add(Object::Create("late"), "late", false); };
    engine.Frame(1.0f / 60);
    EXPECT_EQ(Journal(), (Lines{"first:Awake", "first:OnEnable", "second:Awake", "second:OnEnable", "first:Start",
                                "late:Awake", "late:OnEnable", "second:Start", "late:Start"}));
}

TEST_F(Lifecycle, ComponentCreatedInUpdateStartsNextFrameBeforeItsFirstUpdate) {
    Recorder* maker = Add(Object::Create("o"), "maker", false);
    bool made = false;
    maker->onUpdate = [&] {
        // Update runs in both frames; the flag keeps it to one child.
        if (made) return;
        made = true;
        Add(Object::Create("child"), "child");
    };
    engine.Frame(0.01f);  // no fixed step in this frame
    // The two frames add up to 0.02 s, so this one has a fixed step, and the child's Start must
    // come before it.
    engine.Frame(0.01f);
    Lines expected{"maker:Awake", "maker:OnEnable", "maker:Start", "child:Awake", "child:OnEnable", "child:Start",
                   "child:FixedUpdate", "child:Update"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(Lifecycle, FixedStepsFollowAccumulatedTime) {
    struct Row { float frame; int frames; int steps; };
    // Steps are the total time divided by 0.02 s: 60 frames of 1/60 s make 1 s and so 50 steps, 20
    // frames of 0.05 s also make 50 at two or three a frame, and 10 frames of 0.01 s make 5.
    for (Row row : {Row{1.0f / 60, 60, 50}, Row{0.05f, 20, 50}, Row{0.01f, 10, 5}, Row{0.5f, 2, 33}}) {
        // A new engine for each row, so no time left over from the row before can add a step.
        Engine e;
        struct Counter : Component {
            int n = 0;
            void FixedUpdate() override { ++n; }
        };
        auto* c = Object::Create("c")->AddComponent<Counter>();
        int stepsSeen = 0;
        // The physics step gets 0.02 s whatever the frame's length, and must run as often as
        // FixedUpdate does.
        e.physicsStep = [&](float dt) { EXPECT_FLOAT_EQ(dt, 0.02f); ++stepsSeen; };
        e.RunFrames(row.frames, row.frame);
        // A long frame is clamped to a third of a second, so two 0.5 s frames give 33 steps.
        EXPECT_EQ(c->n, row.steps) << "frame " << row.frame;
        EXPECT_EQ(stepsSeen, row.steps);
    }
}

TEST_F(Lifecycle, UpdateRunsInCreationOrderAndSkipsDisabledAndInactive) {
    Object* a = Object::Create("a");
    Add(a, "a");
    Object* b = Object::Create("b");
    Recorder* rb = Add(b, "b");
    Object* c = Object::Create("c");
    Add(c, "c");
    engine.Frame(0.01f);
    Journal().clear();
    // Both ways of switching off call OnDisable at once, so the two lines stand ahead of anything
    // from the next frame.
    rb->enabled(false);
    c->SetActive(false);
    engine.Frame(0.01f);
    EXPECT_EQ(Journal(), (Lines{"b:OnDisable", "c:OnDisable", "a:FixedUpdate", "a:Update"}));
}

TEST_F(Lifecycle, PressGoesToTopmostBoxAndReleaseToThePressedObject) {
    MakeCamera();
    auto piece = [&](const std::string& name, int order, Vec2 at) {
        Object* o = Object::Create(name);
        o->transform().position(Vec3(at));
        o->AddComponent<SpriteRenderer>()->sortingOrder = order;
        o->AddComponent<BoxCollider2D>()->size({2, 2});
        Add(o, name, false);
        return o;
    };
    // The boxes are 2 wide and overlap: low covers x from -1 to 1, high from -0.5 to 1.5. At 0.4
    // both are hit and the sorting order decides for high; at -0.9 there is only low.
    piece("low", 1, {0, 0});
    piece("high", 5, {0.5f, 0});
    Object* plain = Object::Create("nobox");  // no pointer box: never pressed
    Add(plain, "nobox", false);
    // Lets every Start run first, so that clearing the journal leaves only pointer lines to
    // compare.
    engine.Frame(0.01f);
    Journal().clear();

    Input::QueuePointerDown(ScreenOf({0.4f, 0}));
    engine.Frame(0.01f);
    Input::QueuePointerMove(ScreenOf({-5, 0}));
    // The release still goes to high, which took the press, although the pointer is now over
    // neither box.
    Input::QueuePointerUp(ScreenOf({-5, 0}));  // released away from it: no button-style release
    engine.Frame(0.01f);
    Input::QueuePointerDown(ScreenOf({-0.9f, 0}));
    engine.Frame(0.01f);
    Input::QueuePointerUp(ScreenOf({-0.9f, 0}));
    engine.Frame(0.01f);
    EXPECT_EQ(Journal(), (Lines{"high:OnMouseDown", "high:OnMouseUp", "low:OnMouseDown", "low:OnMouseUp",
                                "low:OnMouseUpAsButton"}));
}

TEST_F(Lifecycle, UiIsHitBeforeTheWorldBehindIt) {
    MakeCamera();
    Object* world = Object::Create("world");
    world->AddComponent<BoxCollider2D>()->size({20, 20});
    Add(world, "world", false);
    Object* ui = Object::Create("ui");
    Add(ui, "ui", false);
    // Answers with the ui object for any point. That object has no box of its own, so it can only
    // be hit through this picker, while the world's box lies under the same point.
    engine.uiPicker = [ui](Vec2) { return ui; };
    engine.Frame(0.01f);
    Journal().clear();
    Input::QueuePointerDown(ScreenOf({0, 0}));
    engine.Frame(0.01f);
    EXPECT_EQ(Journal(), (Lines{"ui:OnMouseDown"}));
}

TEST_F(Lifecycle, PointerHooksRunAfterFixedStepsAndBeforeUpdate) {
    MakeCamera();
    Object* o = Object::Create("o");
    o->AddComponent<BoxCollider2D>()->size({2, 2});
    Add(o, "o");
    engine.Frame(0.01f);
    Journal().clear();
    Input::QueuePointerDown(ScreenOf({0, 0}));
    // With the 0.01 s left from the first frame this makes 0.03 s, which is one fixed step and a
    // remainder, hence a single FixedUpdate.
    engine.Frame(0.02f);
    EXPECT_EQ(Journal(), (Lines{"o:FixedUpdate", "o:OnMouseDown", "o:Update"}));
}

TEST_F(Lifecycle, QuickTapSpansTwoFramesSoBothHooksRun) {
    MakeCamera();
    Object* o = Object::Create("o");
    o->AddComponent<BoxCollider2D>()->size({2, 2});
    Add(o, "o", false);
    engine.Frame(0.01f);
    Journal().clear();
    Input::QueuePointerDown(ScreenOf({0, 0}));
    // Both events wait in the queue before the frame begins. The press is handled in the next
    // frame and the release held back for the one after, so a tap shorter than a frame is not
    // lost.
    Input::QueuePointerUp(ScreenOf({0, 0}));
    engine.Frame(0.01f);
    EXPECT_EQ(Journal(), (Lines{"o:OnMouseDown"}));
    engine.Frame(0.01f);
    EXPECT_EQ(Journal(), (Lines{"o:OnMouseDown", "o:OnMouseUp", "o:OnMouseUpAsButton"}));
}

TEST_F(Lifecycle, DestructionTakesEffectAtEndOfFrameWithChildren) {
    Object* parent = Object::Create("parent");
    Object* child = Object::Create("child", parent);
    Add(parent, "parent", false);
    Add(child, "child", false);
    // A Ref turns false once its object is gone, so it can be asked after the destruction, when
    // the plain pointer may no longer be used.
    Ref<Object> childRef = child;
    Recorder* watcher = Add(Object::Create("watcher"), "watcher", false);
    bool seenDuringFrame = false;
    watcher->onUpdate = [&] {
        // Acts in the second frame only, when all Starts are over.
        if (Time::frameCount() != 2) return;
        Destroy(parent);
        seenDuringFrame = childRef && Object::Find("child") == nullptr;  // pending: still there, but not found
    };
    engine.Frame(0.01f);
    engine.Frame(0.01f);
    EXPECT_TRUE(seenDuringFrame);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Journal().back(), "child:OnDestroy");
    // Only the watcher is left: the child went with its parent.
    EXPECT_EQ(engine.AllObjects().size(), 1u);
}

TEST_F(Lifecycle, ObjectWithoutComponentsIsDestroyedToo) {
    Object* bare = Object::Create("bare");
    Ref<Object> ref = bare;
    // There is no component to write an OnDestroy line, so the Ref and the object list have to
    // show that it is gone.
    Destroy(bare);
    engine.Frame(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(engine.AllObjects().empty());
}

TEST_F(Lifecycle, ComponentRemovalTakesEffectAtEndOfFrame) {
    Object* o = Object::Create("o");
    Recorder* r = Add(o, "r", false);
    Ref<Recorder> ref = r;
    engine.Frame(0.01f);
    Destroy(r);
    // Until the frame ends the component still exists, so code holding a pointer to it in this
    // frame can go on using it.
    EXPECT_TRUE(ref);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);  // already out of lookups
    engine.Frame(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Journal().back(), "r:OnDestroy");
}

TEST_F(Lifecycle, DestroyInOnDestroyIsFlushedInTheSameFrame) {
    Object* a = Object::Create("a");
    Object* b = Object::Create("b");
    struct Chain : Component {
        Ref<Object> next;
        // Asks for b's destruction while a is already being destroyed at the end of the frame. One
        // Frame call must be enough, so the engine has to keep going until no request is left.
        void OnDestroy() override { Destroy(next); }
    };
    a->AddComponent<Chain>()->next = b;
    Ref<Object> rb = b;
    Destroy(a);
    engine.Frame(0.01f);
    EXPECT_FALSE(rb);
}

TEST_F(Lifecycle, AwakeWaitsForTheBuildToSetFields) {
    struct Reads : Component {
        int value = 0;
        // Starts at -1 to tell an Awake that never ran from one that ran and saw 0.
        int seenAtAwake = -1;
        void Awake() override { seenAtAwake = value; }
    };
    engine.RegisterTemplate("Prefabs/T", [] {
        Object* o = Object::Create("t");
        o->AddComponent<Reads>()->value = 42;
        return o;
    });
    // The template's function runs as a build, so Awake is held until the value has been set to
    // 42.
    Object* copy = engine.InstantiateTemplate("Prefabs/T", nullptr, nullptr, nullptr);
    EXPECT_EQ(copy->GetComponent<Reads>()->seenAtAwake, 42);

    Object* outside = Object::Create("outside");
    auto* r = outside->AddComponent<Reads>();  // outside a build: Awake at once
    EXPECT_EQ(r->seenAtAwake, 0);
}

TEST_F(Lifecycle, InactiveObjectGetsAwakeWhenFirstActivated) {
    Object* o = Object::Create("o");
    o->SetActive(false);
    // Ending the build does not wake a component on an inactive object, and neither does the frame
    // that follows.
    Add(o, "r", false);
    engine.Frame(0.01f);
    EXPECT_TRUE(Journal().empty());
    o->SetActive(true);
    engine.Frame(0.01f);
    // Switching off and on again repeats only OnDisable and OnEnable; Awake and Start happen once
    // in a component's life.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"r:Awake", "r:OnEnable", "r:Start", "r:OnDisable", "r:OnEnable"}));
}

TEST_F(Lifecycle, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Throws : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created before "good", so its Update throws first and the other one shows that the frame
    // went on.
    Object::Create("bad")->AddComponent<Throws>();
    Recorder* after = Add(Object::Create("good"), "good");
    engine.Frame(0.01f);
    // The log entry names the component's type and the hook as well as the exception's text.
    EXPECT_TRUE(Log::Contains("Throws.Update: boom"));
    EXPECT_EQ(Journal().back(), "good:Update");
    (void)after;
}

TEST_F(Lifecycle, FocusChangesReachComponentsAtTheStartOfTheNextFrame) {
    Add(Object::Create("o"), "o");
    engine.Frame(0.01f);
    Journal().clear();
    engine.QueueFocus(false);
    // Queueing alone calls nothing; the hook waits for the next frame, where it comes ahead of the
    // fixed step.
    EXPECT_TRUE(Journal().empty());
    engine.Frame(0.01f);
    EXPECT_EQ(Journal(), (Lines{"o:Focus(off)", "o:FixedUpdate", "o:Update"}));
}

TEST_F(Lifecycle, APauseHoldsTimeAndEverythingButWhatRunsWhilePaused) {
    Object* game = Object::Create("game");
    Recorder* g = Add(game, "game");
    Object* cover = Object::Create("cover");
    // Set on the parent only, while the recorder sits on the child, so this also checks that the
    // setting reaches down to children.
    cover->runsWhilePaused(true);
    Object* coverChild = Object::Create("coverChild", cover);
    Recorder* c = Add(coverChild, "cover");
    auto waits = [](Recorder* r) -> Routine {
        co_await WaitForSeconds(0.05);
        r->Note("seq:seconds");
    };
    engine.Frame(0.02f);
    // Runs up to its wait before the pause begins; the second half must stay held until the pause
    // ends.
    g->StartCoroutine(Steps(g));
    Journal().clear();
    engine.Pause(true);
    const double time = Time::time(), unscaled = Time::unscaledTime();
    c->StartCoroutine(waits(c));
    // Ten frames of 0.02 s are 0.2 s of unscaled time, four times the 0.05 s the cover's sequence
    // waits for, so it would have finished if it followed that clock.
    engine.RunFrames(10, 0.02f);
    EXPECT_DOUBLE_EQ(Time::time(), time) << "game time stands still";
    EXPECT_NEAR(Time::unscaledTime() - unscaled, 0.2, 1e-6);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // line begins with "game:".
    for (const std::string& line : Journal()) EXPECT_EQ(line.rfind("game:", 0), std::string::npos) << line;
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "cover:Update"), 10) << "what covers the game goes on";
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "cover:seq:seconds"), 0)
        << "its waits for seconds follow game time, which stands";
    // A component added during the pause still starts, so a scene loaded meanwhile is set up.
    Recorder* late = Add(Object::Create("late"), "late");
    engine.Frame(0.02f);
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "late:Start"), Journal().end());
    // Its object is not marked to run while paused, so after Start it gets no Update.
    EXPECT_EQ(std::find(Journal().begin(), Journal().end(), "late:Update"), Journal().end());

    Journal().clear();
    engine.Pause(false);
    engine.Frame(0.02f);
    // Only this frame's 0.02 s counts, giving one fixed step and no catching up for the pause. It
    // is also less than 0.05 s, so the cover's sequence is still waiting and has no line here.
    EXPECT_EQ(Journal(), (Lines{"game:FixedUpdate", "cover:FixedUpdate", "late:FixedUpdate", "game:Update", "cover:Update",
                                "late:Update", "game:seq:second"}))
        << "the game goes on where it was";
    (void)late;
}
