/*
 * Implements the transform maths and the hierarchy of scene objects. A transform stores only
 * values local to its parent; world values are worked out on each call by climbing the owner's
 * parent links, so moving a parent moves its whole subtree with nothing to refresh. Lookups by
 * name or tag, creation and destruction are handed to the current Engine. Changes to a tag, active
 * flag or parent call Engine::StructureChanged, and the engine hears of an activation or
 * deactivation only when the effective state flips.
 */
#include "engine/core/Object.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Turns x and y about the z axis and leaves z alone: (1, 0) by 90 degrees gives (0, 1), within
// float rounding. The early return keeps unrotated points exact.
Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0.0f) return v;
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
// An axis scaled to zero has no inverse, so it maps to 0 instead of infinity or NaN.
float SafeDiv(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
}  // namespace

void ThrowMissingReference() { throw std::runtime_error("the object or component has been destroyed"); }

// ---- Transform ----

Transform* Transform::parent() const { return owner_->parent() ? &owner_->parent()->transform() : nullptr; }
int Transform::childCount() const { return owner_->childCount(); }
Transform& Transform::GetChild(int index) const {
    Object* c = owner_->GetChild(index);
    if (!c) throw std::out_of_range("child index out of range");
    return c->transform();
}
Transform* Transform::Find(const std::string& name) const {
    for (Object* c : owner_->children())
        if (c->name() == name) return &c->transform();
    return nullptr;
}

// Scales, rotates, then translates, and passes the result up to the root. With position (10, 0),
// rotation 90 and scale 2, the point (1, 0) becomes (2, 0), (0, 2), then (10, 2) in the parent's
// space.
Vec3 Transform::TransformPoint(Vec3 p) const {
    Vec3 scaled{p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
    Vec3 inParent = localPosition_ + Rotate(scaled, localRotation_);
    Transform* up = parent();
    return up ? up->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, so the ancestors come off first: (10, 2) in that example
// goes back through (0, 2) and (2, 0) to (1, 0).
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Transform* up = parent();
    Vec3 inParent = up ? up->InverseTransformPoint(world) : world;
    Vec3 r = Rotate(inParent - localPosition_, -localRotation_);
    return {SafeDiv(r.x, localScale_.x), SafeDiv(r.y, localScale_.y), SafeDiv(r.z, localScale_.z)};
}

Vec3 Transform::position() const {
    Transform* up = parent();
    return up ? up->TransformPoint(localPosition_) : localPosition_;
}

void Transform::position(Vec3 world) {
    Transform* up = parent();
    localPosition_ = up ? up->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    Transform* up = parent();
    return localRotation_ + (up ? up->rotation() : 0.0f);
}

void Transform::rotation(float worldDegrees) {
    Transform* up = parent();
    localRotation_ = worldDegrees - (up ? up->rotation() : 0.0f);
}

Vec3 Transform::lossyScale() const {
    Transform* up = parent();
    if (!up) return localScale_;
    Vec3 p = up->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

// ---- Object ----

Object::Object(std::string name) : name_(std::move(name)) {}
Object::~Object() = default;

Object* Object::Create(const std::string& name, Object* parent) { return Engine::Current().CreateObject(name, parent); }
Object* Object::Find(const std::string& name) { return Engine::Current().Find(name); }
Object* Object::FindWithTag(const std::string& tag) { return Engine::Current().FindWithTag(tag); }
std::vector<Object*> Object::FindGameObjectsWithTag(const std::string& tag) { return Engine::Current().FindAllWithTag(tag); }

void Object::tag(std::string t) {
    tag_ = std::move(t);
    Engine::StructureChanged();
}

// One inactive ancestor is enough to make the object inactive, whatever its own flag says.
bool Object::ChainActive() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

bool Object::activeInHierarchy() const { return ChainActive(); }

void Object::SetActive(bool value) {
    if (value == activeSelf_) return;
    // Must be read before the flag changes. Under an inactive parent both readings are false, so
    // the flag is stored but the engine is not notified.
    bool wasActive = activeInHierarchy();
    activeSelf_ = value;
    Engine::StructureChanged();
    bool nowActive = activeInHierarchy();
    if (wasActive == nowActive || !Engine::HasCurrent()) return;
    if (nowActive)
        Engine::Current().OnActivated(this);
    else
        Engine::Current().OnDeactivated(this);
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Walking up from the new parent also catches the object itself; a cycle would make every
    // upward walk endless.
    for (Object* p = newParent; p; p = p->parent_)
        if (p == this) throw std::invalid_argument("an object cannot become its own descendant");
    // Taken before relinking, because the world getters go through the current parent. Scale is
    // not carried over: localScale_ stays as it is.
    Vec3 worldPos = transform_.position();
    float worldRot = transform_.rotation();
    bool wasActive = activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    Engine::StructureChanged();
    if (parent_) {
        parent_->children_.push_back(this);
        sceneHandle_ = parent_->sceneHandle_;
    }
    if (worldPositionStays) {
        transform_.position(worldPos);
        transform_.rotation(worldRot);
    }
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && Engine::HasCurrent()) {
        if (nowActive) Engine::Current().OnActivated(this);
        else Engine::Current().OnDeactivated(this);
    }
}

Object* Object::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Each child's whole subtree is searched before its next sibling, so a deep match under the first
// child beats a direct second child.
Object* Object::FindDescendant(const std::string& name) const {
    for (Object* c : children_) {
        if (c->name() == name) return c;
        if (Object* d = c->FindDescendant(name)) return d;
    }
    return nullptr;
}

// Only the root's flag counts; one set on a child has no effect while it has a parent.
bool Object::survivesSceneLoad() const {
    const Object* root = this;
    while (root->parent_) root = root->parent_;
    return root->dontDestroyOnLoad_;
}

bool Object::runsWhilePaused() const {
    const Object* root = this;
    while (root->parent_) root = root->parent_;
    return root->runsWhilePaused_;
}

void Object::Attach(std::shared_ptr<Component> c) {
    // The owner is set before the engine is told, so the component can already reach its object.
    // components_ holds plain pointers and keeps nothing alive.
    c->object_ = this;
    components_.push_back(c.get());
    Engine::Current().OnComponentAdded(c.get());
}

void Destroy(Object* object) {
    if (object) Engine::Current().Destroy(object);
}
void Destroy(Component* component) {
    if (component) Engine::Current().Destroy(component);
}
void DontDestroyOnLoad(Object* object) {
    if (object) Engine::Current().DontDestroyOnLoad(object);
}

}  // namespace engine
