#pragma once
// One engine's 2D physics world (Box2D), stepped at the fixed step. Before each step, bodies are
// made for started Rigidbody2D components, their settings and shapes are brought up to date and
// transforms that game code moved are carried over (a teleport); after it, the bodies' poses are
// written back to the transforms and the contacts that began in the step are raised. Bodies are
// never made or removed while the world steps.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class b2World;
class b2Body;

namespace engine {

class Engine;
class BoxCollider2D;
class Rigidbody2D;

// Two boxes that began touching in the last step (overlapping, when either is a trigger).
struct Contact2D {
    Ref<BoxCollider2D> a;
    Ref<BoxCollider2D> b;
    bool trigger = false;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running engine; null when it has none.
    static PhysicsWorld* Current();
    static PhysicsWorld* Of(const Engine& engine);

    Vec2 gravity() const;
    void gravity(Vec2 g);

    // One fixed step of dt seconds.
    void Step(float dt);
    // True only inside the Box2D step, when bodies must not be made or removed.
    bool stepping() const;

    // Raised after each step, once per contact that began in it, in the order Box2D found them.
    Event<const Contact2D&>& contactBegan() { return contactBegan_; }
    // Whether the two boxes touch (or overlap, for triggers) as of the last step.
    bool IsTouching(const BoxCollider2D& a, const BoxCollider2D& b) const;
    // Bodies in the world (made and not yet removed).
    int bodyCount() const;

    // Used by Rigidbody2D.
    void Register(Rigidbody2D* rb);
    void Unregister(Rigidbody2D* rb);
    void MakeBody(Rigidbody2D* rb);

private:
    struct Record;
    class Listener;
    Record* Find(const Rigidbody2D* rb) const;
    void Prepare(Record& r);
    void SyncShape(Record& r);
    void ApplyMass(Record& r);
    void WriteBack(Record& r);
    void RemoveBody(Record& r);

    const Engine* engine_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::vector<std::unique_ptr<Record>> records_;  // registration order, so steps repeat exactly
    std::vector<Contact2D> began_;
    Event<const Contact2D&> contactBegan_;
};

// Gives the engine a physics world stepped from its fixed steps.
void InstallPhysics(Engine& engine);

}  // namespace engine
