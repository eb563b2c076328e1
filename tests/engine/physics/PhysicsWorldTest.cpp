// Bodies driven by the engine's fixed steps: gravity and drag against the step formula the
// balloons are tuned for, body types, removal, teleports and contacts reported after the step.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;  // frames of exactly one fixed step

// Each test gets its own engine, built before SetUp runs, so clearing the log also drops whatever
// its construction wrote.
class Physics : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Log::MuteStderr(true);
    }
    void TearDown() override { Log::MuteStderr(false); }

    // Only attaches the component. The physics body is made on the first step, so a test can still
    // set mass, type or velocity on the returned component before calling Steps.
    Rigidbody2D* Body(const char* name, Vec3 at, float gravityScale = 1, float drag = 0) {
        Object* o = Object::Create(name);
        o->transform().position(at);
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->gravityScale = gravityScale;
        rb->drag = drag;
        return rb;
    }
    // A frame lasts one fixed step, so n frames are n steps and 50 of them make one second.
    void Steps(int n) { engine.RunFrames(n, kStep); }
    PhysicsWorld& world() { return *PhysicsWorld::Of(engine); }

    Engine engine;
};

// Velocity after n steps of v' = (v + g * gravityScale * h) / (1 + h * drag), and the height
// reached by moving h * v' each step.
struct Expected {
    double v = 0, y = 0;
};
Expected Recurrence(int steps, double y0, double gravityScale, double drag) {
    Expected e{0, y0};
    for (int i = 0; i < steps; ++i) {
        e.v = (e.v + -9.81 * gravityScale * kStep) / (1.0 + kStep * drag);
        e.y += kStep * e.v;
    }
    return e;
}

// Mass varies between the cases but is absent from the formula: it must not change how a body
// falls or rises.
struct DragCase {
    const char* name;
    float gravityScale, drag, mass;
};

class GravityAndDrag : public Physics, public ::testing::WithParamInterface<DragCase> {};

TEST_P(GravityAndDrag, VelocityAndHeightFollowTheStepFormula) {
    const DragCase& c = GetParam();
    // Height 2 is the y0 given to Recurrence below; the odd x and z would show any sideways drift
    // or lost depth.
    Rigidbody2D* rb = Body("b", {1, 2, 5}, c.gravityScale, c.drag);
    rb->mass = c.mass;
    rb->angularDrag = 0.05f;
    int done = 0;
    // These are totals, not increments: the same body runs 1, 9, 90 and then 150 more steps.
    for (int n : {1, 10, 100, 250}) {
        Steps(n - done);
        done = n;
        Expected e = Recurrence(n, 2, c.gravityScale, c.drag);
        EXPECT_NEAR(rb->velocity().y, e.v, 1e-4) << "after " << n << " steps";
        EXPECT_NEAR(rb->transform().position().y, e.y, 1e-4) << "after " << n << " steps";
    }
    EXPECT_EQ(c.gravityScale < 0, rb->transform().position().y > 2) << "negative gravity scale rises";
    EXPECT_FLOAT_EQ(rb->velocity().x, 0);
    EXPECT_FLOAT_EQ(rb->transform().position().x, 1);
    EXPECT_FLOAT_EQ(rb->transform().position().z, 5) << "depth is the transform's own";
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Bodies, GravityAndDrag,
                         ::testing::Values(DragCase{"Balloon", -0.8f, 0.8f, 10}, DragCase{"LightestBalloon", -0.9f, 0.8f, 10},
                                           DragCase{"HeaviestBalloon", -0.65f, 0.8f, 10},
                                           DragCase{"FreeFall", 1, 0, 1}, DragCase{"FallWithDrag", 1, 2, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics, BodyIsMadeWhenTheComponentStartsAndStartVelocityIsKept) {
    Rigidbody2D* rb = Body("b", {0, 0}, 0);
    // There is no body yet to take the velocity, so the component must keep it and pass it on when
    // the body is made.
    rb->velocity({3, 0});
    EXPECT_FALSE(rb->hasBody());
    Steps(1);
    ASSERT_TRUE(rb->hasBody());
    EXPECT_EQ(world().bodyCount(), 1);
    EXPECT_FLOAT_EQ(rb->velocity().x, 3);
    // The frame that makes the body also steps it: 3 * 0.02 = 0.06.
    EXPECT_NEAR(rb->transform().position().x, 3 * kStep, 1e-6);
}

TEST_F(Physics, StaticBodyStaysAndKinematicBodyIgnoresGravity) {
    Rigidbody2D* wall = Body("wall", {0, 0});
    wall->bodyType = RigidbodyType2D::Static;
    Rigidbody2D* lift = Body("lift", {5, 0});
    lift->isKinematic(true);
    lift->velocity({0, 1});
    lift->AddForce({0, 1000});  // forces move dynamic bodies only
    Steps(50);
    // The wall keeps the default gravity scale of 1, so an exact match shows that its type alone
    // holds it.
    EXPECT_EQ(wall->transform().position(), Vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(wall->velocity().y, 0);
    EXPECT_NEAR(lift->transform().position().y, 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(lift->velocity().y, 1);
}

TEST_F(Physics, ForceActsForOneStepAndImpulseAtOnce) {
    Rigidbody2D* pushed = Body("pushed", {0, 0}, 0);
    pushed->mass = 2;
    Rigidbody2D* kicked = Body("kicked", {0, 5}, 0);
    kicked->mass = 2;
    // The bodies have to exist before they are pushed, or the impulse could not show up at once.
    Steps(1);
    pushed->AddForce({10, 0});
    kicked->AddForce({10, 0}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(kicked->velocity().x, 5);
    Steps(3);
    // One step of force gives 10 / 2 * 0.02 = 0.1; had it lasted all three steps, it would be 0.3.
    EXPECT_NEAR(pushed->velocity().x, 10 / 2.0f * kStep, 1e-6) << "the force is cleared after its step";
    EXPECT_FLOAT_EQ(kicked->velocity().x, 5);
}

TEST_F(Physics, RemovedBodyNoLongerSteps) {
    Rigidbody2D* rb = Body("b", {0, 0});
    Rigidbody2D* other = Body("other", {3, 0});
    Steps(5);
    ASSERT_EQ(world().bodyCount(), 2);
    // Two ways to lose a body: here the component alone goes and its object stays, on the next
    // line the whole object goes.
    Destroy(rb);
    Destroy(&other->gameObject());
    Steps(1);  // a destroyed body still steps in the frame of its destruction
    EXPECT_EQ(world().bodyCount(), 0);
    Object* o = Object::Find("b");
    ASSERT_NE(o, nullptr);
    // Read after the frame of destruction, since the body still moved in it.
    Vec3 at = o->transform().position();
    Steps(20);
    EXPECT_EQ(o->transform().position(), at);
}

TEST_F(Physics, InactiveOrUnsimulatedBodyStandsStillAndResumes) {
    Rigidbody2D* hidden = Body("hidden", {0, 0}, 0);
    Rigidbody2D* paused = Body("paused", {0, 5}, 0);
    hidden->velocity({1, 0});
    paused->velocity({1, 0});
    Steps(10);
    hidden->gameObject().SetActive(false);
    paused->simulated = false;
    Vec3 hiddenAt = hidden->transform().position(), pausedAt = paused->transform().position();
    Steps(10);
    EXPECT_EQ(hidden->transform().position(), hiddenAt);
    EXPECT_EQ(paused->transform().position(), pausedAt);
    hidden->gameObject().SetActive(true);
    paused->simulated = true;
    Steps(10);
    // The velocity is not set again after the pause, so the 10 * 0.02 = 0.2 units also prove that
    // it was kept.
    EXPECT_NEAR(hidden->transform().position().x, hiddenAt.x + 10 * kStep, 1e-5);
    EXPECT_NEAR(paused->transform().position().x, pausedAt.x + 10 * kStep, 1e-5);
}

TEST_F(Physics, TeleportByTransformCarriesTheBodyAndKeepsItsVelocity) {
    Rigidbody2D* rb = Body("b", {0, 0}, 0);
    rb->velocity({2, 0});
    Steps(5);
    rb->transform().position(Vec3(-10, 4, 0));
    rb->transform().rotation(30);
    Steps(1);
    // The step starts from the new place and then moves on: -10 + 2 * 0.02 = -9.96.
    EXPECT_NEAR(rb->transform().position().x, -10 + 2 * kStep, 1e-5);
    EXPECT_FLOAT_EQ(rb->transform().position().y, 4);
    EXPECT_NEAR(rb->transform().rotation(), 30, 1e-4);
    EXPECT_FLOAT_EQ(rb->velocity().x, 2);
}

TEST_F(Physics, ChildBodyMovesInWorldSpaceUnderAParent) {
    Object* parent = Object::Create("parent");
    parent->transform().position(Vec3(10, 0, 0));
    parent->transform().localScale(Vec3(2, 2, 1));
    Object* child = Object::Create("child", parent);
    child->transform().localPosition(Vec3(1, 0, 0));
    auto* rb = child->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    rb->velocity({0, 1});
    Steps(50);
    // The parent's scale stretches the offset: 10 + 2 * 1 = 12. The velocity is in world units, so
    // one second lifts the child by 1, not by 2.
    EXPECT_NEAR(child->transform().position().x, 12, 1e-4);
    EXPECT_NEAR(child->transform().position().y, 1, 1e-4);
}

// What a balloon does before its first frame: a body first, a trigger box after it.
class BalloonLike : public Component {
public:
    // The scale of 1.5 makes the default box 1.5 units wide and high, which the heights in the
    // tests below rely on.
    void Start() override {
        transform().localScale(Vec3(1.5f, 1.5f, 0));
        auto* rb = gameObject().AddComponent<Rigidbody2D>();
        rb->mass = 10;
        rb->drag = 0.8f;
        rb->gravityScale = -0.8f;
        gameObject().AddComponent<BoxCollider2D>()->isTrigger = true;
    }
};

TEST_F(Physics, TriggerOverlapIsReportedOnceAfterTheStepThatBeganIt) {
    Object* zone = Object::Create("zone");
    zone->transform().position(Vec3(0, 3, 0));
    zone->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    auto* zoneBox = zone->AddComponent<BoxCollider2D>();
    zoneBox->isTrigger = true;
    zoneBox->size({4, 1});

    Object* balloon = Object::Create("balloon");
    balloon->AddComponent<BalloonLike>();

    // Pose and stepping flag are copied inside the handler, because both may have changed by the
    // time the loop returns.
    struct Seen {
        Contact2D contact;
        float balloonY;
        bool duringStep;
    };
    std::vector<Seen> seen;
    world().contactBegan().Subscribe([&](const Contact2D& c) {
        seen.push_back({c, balloon->transform().position().y, world().stepping()});
        // Game code reacting to a contact may make bodies; the world is free again by now.
        Object::Create("made")->AddComponent<Rigidbody2D>();
    });

    // The balloon box is 1.5 high: it reaches the zone's lower edge (2.5) from y 1.75 on, less the
    // two boxes' collision margins.
    while (seen.empty() && balloon->transform().position().y < 3) Steps(1);
    // Also fails when the loop above ended at height 3 without any contact, and guards the reads
    // of seen[0].
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].contact.trigger);
    EXPECT_FALSE(seen[0].duringStep);
    EXPECT_GE(seen[0].balloonY, 1.75f - 0.03f) << "raised with the pose of the step that began it";
    // The balloon's speed stays below 9.81, so one step moves it less than 0.2 and the first
    // contact cannot come later than that.
    EXPECT_LT(seen[0].balloonY, 1.75f + 0.2f);
    auto* balloonBox = balloon->GetComponent<BoxCollider2D>();
    // The order of the two colliders in a contact is left open.
    EXPECT_TRUE((seen[0].contact.a == zoneBox && seen[0].contact.b == balloonBox) ||
                (seen[0].contact.a == balloonBox && seen[0].contact.b == zoneBox));
    EXPECT_TRUE(world().IsTouching(*zoneBox, *balloonBox));

    // Ten steps add less than 2 units, so the balloon's lower edge stays under the zone's top at
    // 3.5 and the overlap lasts throughout.
    Steps(10);
    EXPECT_EQ(seen.size(), 1u) << "a lasting overlap begins once";
    // Bodies were made inside the handler; this message in the log would mean the world was still
    // locked.
    EXPECT_FALSE(Log::Contains("cannot be made"));

    balloon->transform().position(Vec3(0, -20, 0));
    // A teleport changes the contacts only once a step has run.
    Steps(1);
    EXPECT_FALSE(world().IsTouching(*zoneBox, *balloonBox));
    balloon->transform().position(Vec3(0, 3, 0));
    Steps(1);
    EXPECT_EQ(seen.size(), 2u) << "overlapping again begins again";
}

TEST_F(Physics, SolidBoxesCollideButTriggersPassThrough) {
    Object* floor = Object::Create("floor");
    floor->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    floor->AddComponent<BoxCollider2D>()->size({20, 1});
    Rigidbody2D* crate = Body("crate", {0, 3});
    crate->gameObject().AddComponent<BoxCollider2D>();
    Rigidbody2D* ghost = Body("ghost", {5, 3});
    ghost->gameObject().AddComponent<BoxCollider2D>()->isTrigger = true;
    // Three seconds are ample for the 2 unit drop. The ghost at x 5 is also above the floor, which
    // spans -10 to 10, so only its trigger flag lets it through.
    Steps(150);
    EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.02f) << "rests on the floor's top at 0.5";
    EXPECT_LT(ghost->transform().position().y, -5.0f);
}

TEST_F(Physics, RisingBalloonIsPressedWhereThePhysicsMovedIt) {
    Object* cam = Object::Create("cam");
    cam->tag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 5;
    struct Pressed : Component {
        int presses = 0;
        void OnMouseDown() override { ++presses; }
    };
    Object* balloon = Object::Create("balloon");
    balloon->AddComponent<BalloonLike>();
    auto* pressed = balloon->AddComponent<Pressed>();
    Steps(50);
    Vec3 at = balloon->transform().position();
    // Above 2 the box's lower edge is over 1.25, well clear of the origin pressed next.
    ASSERT_GT(at.y, 2);
    Input::QueuePointerDown(Camera::main()->WorldToScreenPoint(Vec3(0, 0, 0)).xy());
    Steps(1);
    EXPECT_EQ(pressed->presses, 0) << "it has left its starting point";
    // Released first, so that the next press counts as a new one.
    Input::QueuePointerUp(Camera::main()->WorldToScreenPoint(Vec3(0, 0, 0)).xy());
    Steps(1);
    // The point is taken before the frame runs, but the balloon rises less than 0.2 in it, well
    // within its half height of 0.75.
    Input::QueuePointerDown(Camera::main()->WorldToScreenPoint(balloon->transform().position()).xy());
    Steps(1);
    EXPECT_EQ(pressed->presses, 1);
}

TEST_F(Physics, EngineWithLiveBodiesShutsDownCleanly) {
    // The newest engine becomes the current one, so the objects created below belong to it and not
    // to the fixture's engine.
    auto inner = std::make_unique<Engine>();
    Object::Create("a")->AddComponent<Rigidbody2D>();
    Object* b = Object::Create("b");
    b->AddComponent<Rigidbody2D>();
    b->AddComponent<BoxCollider2D>();
    inner->RunFrames(3, kStep);
    Destroy(b);  // pending when the engine goes away
    EXPECT_EQ(PhysicsWorld::Of(*inner)->bodyCount(), 2);
    inner.reset();
    EXPECT_EQ(PhysicsWorld::Current(), &world()) << "the outer engine's world is current again";
}

}  // namespace
