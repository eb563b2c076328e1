#pragma once
// A 2D body moved by the physics world: gravity, drag, forces and contacts. Its shape is the
// object's BoxCollider2D (a trigger box becomes a sensor that overlaps without pushing); without
// one the body moves but touches nothing. Settings may change at any time and reach the body
// before the next physics step.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    float mass = 1;
    float drag = 0;  // each step: velocity *= 1 / (1 + step * drag)
    float angularDrag = 0.05f;
    float gravityScale = 1;
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    bool simulated = true;  // false takes the body out of the world without losing its state
    bool freezeRotation = false;

    ~Rigidbody2D() override;

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void isKinematic(bool value) { bodyType = value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }

    // World units per second.
    Vec2 velocity() const;
    void velocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void angularVelocity(float degreesPerSecond);
    // A force acts during the next step only; an impulse changes the velocity at once.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    // Whether the world holds a body for it yet (bodies are made when the component starts).
    bool hasBody() const { return body_ != nullptr; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    void Detach();

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    // Held until the body exists.
    Vec2 pendingVelocity_{};
    float pendingAngularVelocity_ = 0;
    Vec2 pendingForce_{};
};

}  // namespace engine
