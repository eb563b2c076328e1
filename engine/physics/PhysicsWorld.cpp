/*
 * Mirrors engine components into Box2D and copies the simulated poses back. A Record per
 * registered Rigidbody2D caches what its body was last given; Step runs Prepare over the records,
 * lets Box2D simulate, runs WriteBack, and only then raises the buffered contacts, so handlers
 * meet finished transforms and an unlocked world. Register has to come before MakeBody, which
 * looks the record up, and SyncShape before ApplyMass, which spreads the mass over the boxes
 * SyncShape stored.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kFriction = 0.4f;
// Box2D cannot hold a box thinner than its collision margin.
constexpr float kMinHalfExtent = 0.005f;
// Keeps the division by mass in ApplyMass finite: a mass of zero or less counts as 0.0001.
constexpr float kMinMass = 1e-4f;

// Non-owning pointers; the constructor adds an entry and the destructor removes it, so no entry
// outlives its world.
std::vector<std::pair<const Engine*, PhysicsWorld*>> g_worlds;

// Components hold degrees and Box2D holds radians, so each angle crossing the border is converted:
// 90 becomes about 1.5708.
float ToRadians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }
float ToDegrees(float radians) { return radians * 180.0f / std::numbers::pi_v<float>; }

// Dynamic leaves the switch and shares the last return with values outside the enum.
b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

// Works only for fixtures made in SyncShape, which stores the collider's address in the user data.
BoxCollider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<BoxCollider2D*>(f->GetUserData().pointer); }
}  // namespace

// What the body was last given, so that only changes are pushed and teleports are told apart
// from the poses the world wrote itself.
struct PhysicsWorld::Record {
    struct Box {
        // Compared by address, so replacing a collider with another of equal size still rebuilds
        // the fixtures.
        const BoxCollider2D* collider;
        Vec2 size, offset;
        bool trigger;
        bool operator==(const Box&) const = default;
    };
    // Not owned. The component unregisters itself when destroyed, which drops this record first.
    Rigidbody2D* rb;
    b2Body* body = nullptr;
    std::vector<Box> boxes;
    Vec2 scale{1, 1};
    // The component's value before clamping, so that Prepare can compare it directly with the
    // current one.
    float mass = 0;
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    bool freezeRotation = false;
    float gravityScale = 1;
    // Cleared when shape, type or rotation lock changes, since Box2D then recomputes the mass data
    // from densities, which are zero here.
    bool massValid = false;
    // Tells a fresh record from one already synced with no boxes; both have an empty list.
    bool shapeMade = false;
    Vec2 writtenPosition{};
    float writtenRotation = 0;
};

// Buffers begun contacts; the step must finish before any game code sees them.
class PhysicsWorld::Listener : public b2ContactListener {
public:
    explicit Listener(std::vector<Contact2D>& out) : out_(out) {}
    // Runs inside the Box2D step, so it only stores the pair.
    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        out_.push_back({Ref<BoxCollider2D>(ColliderOf(fa)), Ref<BoxCollider2D>(ColliderOf(fb)),
                        fa->IsSensor() || fb->IsSensor()});
    }

private:
    std::vector<Contact2D>& out_;
};

// Members are built in declaration order, so began_ does not exist yet when the listener takes a
// reference to it; the Listener constructor must only bind it.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(&engine), world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      listener_(std::make_unique<Listener>(began_)) {
    world_->SetContactListener(listener_.get());
    g_worlds.emplace_back(engine_, this);
}

// Components may outlive the world. Clearing their pointers keeps a later Detach or velocity call
// from reaching destroyed objects; the bodies themselves go with the b2World.
PhysicsWorld::~PhysicsWorld() {
    for (auto& r : records_) {
        r->rb->world_ = nullptr;
        r->rb->body_ = nullptr;
    }
    std::erase_if(g_worlds, [this](const auto& w) { return w.second == this; });
}

// Searches from the newest entry, so if an engine has been given two worlds the later one wins.
PhysicsWorld* PhysicsWorld::Of(const Engine& engine) {
    for (auto it = g_worlds.rbegin(); it != g_worlds.rend(); ++it)
        if (it->first == &engine) return it->second;
    return nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return Engine::HasCurrent() ? Of(Engine::Current()) : nullptr; }

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}
void PhysicsWorld::gravity(Vec2 g) { world_->SetGravity(b2Vec2(g.x, g.y)); }

bool PhysicsWorld::stepping() const { return world_->IsLocked(); }

int PhysicsWorld::bodyCount() const { return world_->GetBodyCount(); }

PhysicsWorld::Record* PhysicsWorld::Find(const Rigidbody2D* rb) const {
    for (const auto& r : records_)
        if (r->rb == rb) return r.get();
    return nullptr;
}

// Adds bookkeeping only, the body comes from MakeBody. A repeated call is ignored, so a component
// has one record at most.
void PhysicsWorld::Register(Rigidbody2D* rb) {
    if (Find(rb)) return;
    auto r = std::make_unique<Record>();
    r->rb = rb;
    records_.push_back(std::move(r));
    rb->world_ = this;
}

void PhysicsWorld::Unregister(Rigidbody2D* rb) {
    auto it = std::find_if(records_.begin(), records_.end(), [rb](const auto& r) { return r->rb == rb; });
    if (it == records_.end()) return;
    RemoveBody(**it);
    records_.erase(it);
    rb->world_ = nullptr;
}

// Box2D destroys the fixtures and contacts along with the body, and both copies of the pointer are
// cleared because they would dangle.
void PhysicsWorld::RemoveBody(Record& r) {
    if (!r.body) return;
    if (world_->IsLocked()) {
        // Only the world's own callbacks run inside a step, and they never remove bodies.
        Log::Error("Rigidbody2D: a body cannot be removed while the physics world steps");
        return;
    }
    world_->DestroyBody(r.body);
    r.body = nullptr;
    r.rb->body_ = nullptr;
}

// Does nothing for an unregistered component or one that already has a body, so Start and Prepare
// can both call it.
void PhysicsWorld::MakeBody(Rigidbody2D* rb) {
    Record* r = Find(rb);
    if (!r || r->body) return;
    if (world_->IsLocked()) {
        Log::Error("Rigidbody2D: a body cannot be made while the physics world steps");
        return;
    }
    Transform& t = rb->transform();
    Vec3 p = t.position();
    b2BodyDef def;
    def.type = ToBox2D(rb->bodyType);
    def.position.Set(p.x, p.y);
    def.angle = ToRadians(t.rotation());
    def.linearVelocity.Set(rb->pendingVelocity_.x, rb->pendingVelocity_.y);
    def.angularVelocity = ToRadians(rb->pendingAngularVelocity_);
    def.linearDamping = std::max(rb->drag, 0.0f);
    def.angularDamping = std::max(rb->angularDrag, 0.0f);
    def.gravityScale = rb->gravityScale;
    def.fixedRotation = rb->freezeRotation;
    // An inactive component still gets a body, but a disabled one that neither moves nor collides;
    // Prepare enables it later.
    def.enabled = rb->simulated && rb->isActiveAndEnabled();
    r->body = world_->CreateBody(&def);
    rb->body_ = r->body;
    r->type = rb->bodyType;
    r->freezeRotation = rb->freezeRotation;
    r->gravityScale = rb->gravityScale;
    // Records the starting pose so that the next Prepare does not mistake it for a teleport.
    r->writtenPosition = p.xy();
    r->writtenRotation = t.rotation();
    SyncShape(*r);
    ApplyMass(*r);
    // Box2D sums forces until its next step and clears them afterwards, so the force gathered
    // before the body existed acts for one step.
    if (rb->pendingForce_.x != 0 || rb->pendingForce_.y != 0)
        r->body->ApplyForceToCenter(b2Vec2(rb->pendingForce_.x, rb->pendingForce_.y), true);
    rb->pendingForce_ = {};
}

// Compares the enabled colliders and the scale with the cached ones and rebuilds all fixtures on
// any difference. The early return matters beyond speed: destroying a fixture ends its contacts,
// so a needless rebuild would make resting boxes begin touching again and raise contactBegan
// again.
void PhysicsWorld::SyncShape(Record& r) {
    std::vector<Record::Box> want;
    for (BoxCollider2D* c : r.rb->gameObject().GetComponents<BoxCollider2D>())
        if (c->enabled()) want.push_back({c, c->size(), c->offset, c->isTrigger});
    Vec2 scale = r.rb->transform().lossyScale().xy();
    if (r.shapeMade && want == r.boxes && scale == r.scale) return;

    while (b2Fixture* f = r.body->GetFixtureList()) r.body->DestroyFixture(f);
    for (const auto& box : want) {
        b2PolygonShape shape;
        // Box2D takes half extents, which must be positive even under a mirrored scale: size 2 at
        // scale -1.5 gives 1.5, and size 0 gives the minimum 0.005. The offset below keeps its
        // sign, so a mirrored object mirrors its box position.
        float hx = std::max(std::fabs(box.size.x * scale.x) * 0.5f, kMinHalfExtent);
        float hy = std::max(std::fabs(box.size.y * scale.y) * 0.5f, kMinHalfExtent);
        shape.SetAsBox(hx, hy, b2Vec2(box.offset.x * scale.x, box.offset.y * scale.y), 0.0f);
        b2FixtureDef def;
        // CreateFixture clones the shape, so a local one is enough.
        def.shape = &shape;
        def.density = 0;  // the mass is the component's, set in ApplyMass
        def.friction = kFriction;
        def.isSensor = box.trigger;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(box.collider);
        r.body->CreateFixture(&def);
    }
    r.boxes = std::move(want);
    r.scale = scale;
    r.shapeMade = true;
    r.massValid = false;
}

// Builds mass, centre and inertia about the body origin, as SetMassData expects. Mass 2 over two
// 1x1 boxes at x = -1 and x = 1 gives each a share of 1, centre 0 and inertia 2 * (2/12 + 1),
// about 2.33.
void PhysicsWorld::ApplyMass(Record& r) {
    float m = std::max(r.rb->mass, kMinMass);
    r.mass = r.rb->mass;
    // Set before the type test, so static and kinematic bodies are not recomputed each step; a
    // later change to dynamic clears it again in Prepare.
    r.massValid = true;
    if (r.body->GetType() != b2_dynamicBody) return;
    // Mass spread over the boxes by area; a body without boxes turns like a unit square.
    float area = 0;
    struct Piece { float w, h; b2Vec2 c; };
    std::vector<Piece> pieces;
    for (const auto& b : r.boxes) {
        // Unclamped sizes, unlike the fixtures: a box of zero area takes no mass unless all of
        // them have none, and then they share it equally.
        float w = std::fabs(b.size.x * r.scale.x), h = std::fabs(b.size.y * r.scale.y);
        pieces.push_back({w, h, b2Vec2(b.offset.x * r.scale.x, b.offset.y * r.scale.y)});
        area += w * h;
    }
    if (pieces.empty()) pieces.push_back({1, 1, b2Vec2(0, 0)});
    b2MassData md;
    md.mass = m;
    md.center.SetZero();
    md.I = 0;
    for (const auto& p : pieces) {
        float share = area > 0 ? m * (p.w * p.h) / area : m / static_cast<float>(pieces.size());
        md.center += share * p.c;
        // The inertia of a rectangle about its own centre plus the squared distance of that centre
        // from the body origin (parallel axis theorem).
        md.I += share * ((p.w * p.w + p.h * p.h) / 12.0f + b2Dot(p.c, p.c));
    }
    md.center *= 1.0f / m;
    // Box2D subtracts mass * centre² and needs a positive rest. Boxes without extent would leave
    // zero, so they get m / 6, the inertia of a unit square.
    if (md.I <= m * b2Dot(md.center, md.center)) md.I = m * b2Dot(md.center, md.center) + m / 6.0f;
    r.body->SetMassData(&md);
}

// Brings one body up to date before the step. Type and rotation lock come before ApplyMass because
// changing them discards the mass data set earlier.
void PhysicsWorld::Prepare(Record& r) {
    Rigidbody2D& rb = *r.rb;
    bool active = rb.simulated && rb.isActiveAndEnabled();
    if (!r.body) {
        // Added during the fixed steps: it takes part from the next step, as a started one does.
        if (!active) return;
        MakeBody(&rb);
        return;
    }
    if (r.body->IsEnabled() != active) r.body->SetEnabled(active);
    // Changes made while inactive stay in the component and are picked up by the comparisons below
    // once it is active again.
    if (!active) return;

    if (rb.bodyType != r.type) {
        r.body->SetType(ToBox2D(rb.bodyType));
        r.type = rb.bodyType;
        r.massValid = false;
    }
    if (rb.freezeRotation != r.freezeRotation) {
        r.body->SetFixedRotation(rb.freezeRotation);
        r.freezeRotation = rb.freezeRotation;
        r.massValid = false;
    }
    // A negative drag counts as zero, since it would speed the body up.
    r.body->SetLinearDamping(std::max(rb.drag, 0.0f));
    r.body->SetAngularDamping(std::max(rb.angularDrag, 0.0f));
    if (rb.gravityScale != r.gravityScale) {
        r.body->SetGravityScale(rb.gravityScale);
        r.gravityScale = rb.gravityScale;
        // A sleeping body is not simulated, so without waking it would ignore the new gravity
        // scale.
        r.body->SetAwake(true);
    }
    SyncShape(r);
    if (!r.massValid || rb.mass != r.mass) ApplyMass(r);

    // Game code moved the object since the last step: carry the body along.
    Transform& t = rb.transform();
    Vec2 p = t.position().xy();
    float rot = t.rotation();
    // Exact float comparison works because WriteBack stores what the transform returned. The
    // velocity survives the move, as SetTransform changes only the pose.
    if (p != r.writtenPosition || rot != r.writtenRotation) {
        r.body->SetTransform(b2Vec2(p.x, p.y), ToRadians(rot));
        r.body->SetAwake(true);
        r.writtenPosition = p;
        r.writtenRotation = rot;
    }
}

// Static bodies are left out because the step does not move them. The transform's z is kept, since
// Box2D knows only x and y.
void PhysicsWorld::WriteBack(Record& r) {
    if (!r.body || !r.body->IsEnabled() || r.body->GetType() == b2_staticBody) return;
    Transform& t = r.rb->transform();
    b2Vec2 p = r.body->GetPosition();
    t.position(Vec3(p.x, p.y, t.position().z));
    // With rotation frozen the transform keeps its exact degrees instead of a value passed through
    // radians.
    if (!r.freezeRotation) t.rotation(ToDegrees(r.body->GetAngle()));
    // Read back from the transform rather than taken from Box2D, so any rounding in the setter is
    // not seen as a move by game code.
    r.writtenPosition = t.position().xy();
    r.writtenRotation = t.rotation();
}

void PhysicsWorld::Step(float dt) {
    // Indexing stays valid even if records_ grows during the loop.
    for (std::size_t i = 0; i < records_.size(); ++i) Prepare(*records_[i]);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (auto& r : records_) WriteBack(*r);

    std::vector<Contact2D> began;
    // Taking the buffer out leaves began_ empty for the next step and keeps this loop independent
    // of what handlers do to the world.
    began.swap(began_);
    for (const auto& c : began) {
        // A Ref may have become empty since the contact was buffered, for example through an
        // earlier handler.
        if (!c.a || !c.b) continue;
        // An exception ends the raising of this contact only; the remaining ones still follow.
        try {
            contactBegan_.Raise(c);
        } catch (const std::exception& e) {
            Log::Error(std::string("PhysicsWorld.contactBegan: ") + e.what());
        } catch (...) {
            Log::Error("PhysicsWorld.contactBegan: unknown error");
        }
    }
}

// Box2D also lists contacts whose bounding boxes merely overlap, hence the IsTouching test. Either
// collider may be fixture A, so both orders are compared.
bool PhysicsWorld::IsTouching(const BoxCollider2D& a, const BoxCollider2D& b) const {
    for (const auto& r : records_) {
        if (!r->body) continue;
        for (b2ContactEdge* e = r->body->GetContactList(); e; e = e->next) {
            b2Contact* c = e->contact;
            if (!c->IsTouching()) continue;
            const BoxCollider2D* ca = ColliderOf(c->GetFixtureA());
            const BoxCollider2D* cb = ColliderOf(c->GetFixtureB());
            if ((ca == &a && cb == &b) || (ca == &b && cb == &a)) return true;
        }
    }
    return false;
}

// The lambda shares ownership of the world, which therefore lives until physicsStep and any copies
// of it are replaced or destroyed.
void InstallPhysics(Engine& engine) {
    auto world = std::make_shared<PhysicsWorld>(engine);
    engine.physicsStep = [world](float dt) { world->Step(dt); };
}

}  // namespace engine
