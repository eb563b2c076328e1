#pragma once
// A scene object: name, tag, active flag, hierarchy, transform and components.
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;

// Position, rotation (degrees about the view axis) and scale, kept local to the parent.
class Transform {
public:
    explicit Transform(Object* owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void localPosition(Vec3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void localRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void localScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    void position(Vec3 world);
    float rotation() const;
    void rotation(float worldDegrees);
    Vec3 lossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Object& gameObject() const { return *owner_; }
    Transform* parent() const;
    int childCount() const;
    Transform& GetChild(int index) const;
    // The direct child of that name, or null.
    Transform* Find(const std::string& name) const;

private:
    Object* owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
};

class Object : public std::enable_shared_from_this<Object> {
public:
    explicit Object(std::string name);
    // Copying is barred because transform_ points back to this object, and a copied one would
    // still point at the original.
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    // Creates an object in the current scene (under parent when given).
    static Object* Create(const std::string& name, Object* parent = nullptr);

    // Lookups see active objects only, in creation order.
    static Object* Find(const std::string& name);
    static Object* FindWithTag(const std::string& tag);
    static std::vector<Object*> FindGameObjectsWithTag(const std::string& tag);

    const std::string& name() const { return name_; }
    void name(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void tag(std::string t);
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    std::uint64_t id() const { return id_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Object* parent() const { return parent_; }
    void SetParent(Object* newParent, bool worldPositionStays = true);
    const std::vector<Object*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Object* GetChild(int index) const;
    // Depth-first search below this object, inactive ones included.
    Object* FindDescendant(const std::string& name) const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        // T's constructor runs before Attach sets object_, so it cannot use its object yet.
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        // The cast also matches classes derived from T; the first match in the list wins.
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // This object is searched whatever its own active flag says; the flag filters only the
        // children.
        if (auto* t = GetComponent<T>()) return t;
        for (Object* child : children_) {
            // Skipping an inactive child cuts off its whole subtree. activeSelf is tested rather
            // than the effective state, so a search started on an inactive object still reaches
            // its active children.
            if (!includeInactive && !child->activeSelf()) continue;
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    const std::vector<Component*>& components() const { return components_; }

    bool destroyPending() const { return destroyPending_; }
    bool survivesSceneLoad() const;
    // Whether the object goes on while the game is paused (what covers the game then); a root's
    // setting holds for its whole tree.
    bool runsWhilePaused() const;
    void runsWhilePaused(bool value) { runsWhilePaused_ = value; }

private:
    // Gives Engine access to fields such as id_ and destroyPending_, which have getters but no
    // public setter.
    friend class Engine;
    friend class Component;
    void Attach(std::shared_ptr<Component> c);
    bool ChainActive() const;

    std::string name_;
    std::string tag_ = "Untagged";
    std::uint64_t id_ = 0;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool dontDestroyOnLoad_ = false;
    bool runsWhilePaused_ = false;
    int sceneHandle_ = 0;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<Component*> components_;
    Transform transform_{this};
};

// Destruction takes effect at the end of the frame.
void Destroy(Object* object);
void Destroy(Component* component);
template <typename T>
void Destroy(const Ref<T>& ref) {
    // An empty or expired handle does nothing; otherwise the type of p picks the Object or
    // Component overload.
    if (T* p = ref.get()) Destroy(p);
}
// Marks a root object (with its children) to survive scene loads.
void DontDestroyOnLoad(Object* object);

// The body stands here because it needs the complete Object type.
template <typename T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace engine
