/*
 * Forwards velocity and force calls to the Box2D body once there is one, and stores them in
 * pending fields until then. Awake registers with the current world, Start has it make the body
 * from those fields, and Detach undoes both.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <numbers>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
}

Rigidbody2D::~Rigidbody2D() { Detach(); }

// Runs from both OnDestroy and the destructor; the cleared pointers make the second call harmless.
void Rigidbody2D::Detach() {
    if (world_) world_->Unregister(this);
    world_ = nullptr;
    body_ = nullptr;
}

void Rigidbody2D::Awake() {
    // Without a current world the component stays unregistered, and its setters only fill the
    // pending fields.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(this);
}

void Rigidbody2D::Start() {
    if (world_) world_->MakeBody(this);
}

void Rigidbody2D::OnDestroy() { Detach(); }

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::velocity(Vec2 v) {
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
    else pendingVelocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kDegreesPerRadian : pendingAngularVelocity_;
}

void Rigidbody2D::angularVelocity(float degreesPerSecond) {
    if (body_) body_->SetAngularVelocity(degreesPerSecond / kDegreesPerRadian);
    else pendingAngularVelocity_ = degreesPerSecond;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (bodyType != RigidbodyType2D::Dynamic) return;  // only dynamic bodies answer to forces
    if (body_) {
        b2Vec2 f(force.x, force.y);
        if (mode == ForceMode2D::Force) body_->ApplyForceToCenter(f, true);
        else body_->ApplyLinearImpulseToCenter(f, true);
        return;
    }
    // Forces add up until MakeBody applies them. An impulse becomes velocity at once: 10 on mass 2
    // adds 5.
    if (mode == ForceMode2D::Force) pendingForce_ = pendingForce_ + force;
    else pendingVelocity_ = pendingVelocity_ + force * (1.0f / std::max(mass, 1e-4f));
}

}  // namespace engine
